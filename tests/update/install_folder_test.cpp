// An installation folder the run cannot work in is named with what is wrong, and nothing is
// touched: missing, a file, a link round in a loop, a relative path, one the user may not write,
// and the root folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <functional>

#include "u_update.h"
#include "update/release_fixture.h"

using namespace update_test;

namespace {

constexpr uid_t c_nobody = 65534;

// The run's window line, run in a child as `uid`.
QString f_told_as(uid_t uid) {
  return f_child_run_told(
      [uid] { return uid == geteuid() || (setresgid(uid, uid, uid) == 0 && setresuid(uid, uid, uid) == 0); });
}

TEST(InstallFolder, AFolderTheRunCannotWorkInIsNamed) {
  const struct {
    const char* name;
    // Makes the folder's case in `base`; the folder as INSTALLDIR and UPDATEDIR spell it.
    std::function<QString(const QString& base)> make;
    QString what;  // between the folder's name and "ため、更新を中止しました。"
    uid_t runner = 0;
    QString reason = QString();  // the system's, at the end
  } cases[] = {
      {"missing", [](const QString& base) { return base + "/gone"; }, "がない"},
      {"a file",
       [](const QString& base) {
         QFile f(base + "/file");
         EXPECT_TRUE(f.open(QIODevice::WriteOnly));
         return base + "/file";
       },
       "がフォルダではない"},
      {"a link round in a loop",
       [](const QString& base) {
         EXPECT_TRUE(QFile::link(base + "/loop", base + "/loop"));
         return base + "/loop";
       },
       "のリンクがループしている"},
      {"a relative path", [](const QString&) { return QString("Brenvik"); }, "が絶対パスではない"},
      {"not writable by the user",
       [](const QString& base) {
         EXPECT_EQ(chmod(QFile::encodeName(base).constData(), 0755), 0);
         EXPECT_EQ(chmod(QFile::encodeName(base + "/config").constData(), 0755), 0);
         return base + "/Brenvik";
       },
       "に書き込めない", c_nobody, "（Permission denied）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.runner != geteuid() && geteuid() != 0) continue;
    TempFolder dir;
    s_release_write(dir, 0755, 0755, 0644);
    const QString folder = c.make(dir.base());
    QFile::remove(dir.base() + "/config/Orvandelle/Brenvik.ini");
    s_settings_write(folder, folder, "2.08.999");
    const QStringList before = dir.f_entries();
    EXPECT_EQ(f_told_as(c.runner),
              "インストールフォルダ" + folder + c.what + "ため、更新を中止しました。" + c.reason);
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

TEST(InstallFolder, TheRootFolderIsRefused) {
  TempFolder dir;
  for (const QString& root : {QString("/"), QString("/tmp/..")}) {
    SCOPED_TRACE(root.toStdString());
    QFile::remove(dir.base() + "/config/Orvandelle/Brenvik.ini");
    s_settings_write(root, root, "2.08.999");
    EXPECT_EQ(f_told_as(geteuid()),
              "ルートフォルダ" + root + "はインストールフォルダにできないため、更新を中止しました。");
    EXPECT_FALSE(QFile::exists(root + "/nelvo.update-lock"));
    EXPECT_EQ(f_settings_version(), "2.08.999");
  }
}

}  // namespace
