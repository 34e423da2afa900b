// A settings file kept elsewhere and linked in, as dotfile managers keep it: the release is
// recorded in the file the links name, and the links stay links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>

#include "install_section.h"
#include "u_update.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

// Tests that recording a release through a settings file that is a symbolic link, or a chain of
// relative links into a dotfiles folder, writes the new version into the file the links end at.
// The link texts stay as they were, the file keeps mode 0600 and stays a regular file, and a
// leftover temporary file beside it is removed. f_settings_move builds the installation and moves
// the settings out with an extra line, then returns their bytes so the rewritten content can be
// compared. The second test calls s_version_write directly over dangling, looping and folder
// links, and expects a failure naming the settings path with no entry changed.
const QByteArray c_old = f_bytes(2000, 'o');
const QByteArray c_new = f_bytes(70000, 'n');

QString f_settings_file(const TempFolder& dir) { return dir.base() + "/config/Orvandelle/Brenvik.ini"; }
QString f_kept_folder(const TempFolder& dir) { return dir.base() + "/dotfiles"; }

// Hidden and system entries are listed too, sorted by name, so a dot-named temporary file would
// show up in any comparison.
QStringList f_names(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

QString f_link_text(const QString& link) {
  char buffer[4096];
  const ssize_t n = readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
  // readlink does not end the text with a NUL, so n bounds the string; on failure the result is an
  // empty QString.
  return n < 0 ? QString() : QString::fromUtf8(buffer, n);
}

void s_link_make(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
      << link.toStdString();
}

// The settings for an update of nelvo, moved to dotfiles/brenvik.ini with a line of nelvo's own.
QByteArray f_settings_move(const TempFolder& dir) {
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write(c_module, c_kept_module);
  dir.s_file_write("nelvo.new", c_new);
  s_settings_write(dir.folder(), dir.folder(), "2.08.999");
  EXPECT_TRUE(QDir().mkpath(f_kept_folder(dir)));
  QFile settings(f_settings_file(dir));
  // The appended line belongs to nelvo, so the check after the run shows that lines other than
  // VERSION are kept.
  EXPECT_TRUE(settings.open(QIODevice::Append) && settings.write("[SetUp]\nFontSize=12\n") > 0);
  settings.close();
  const QString kept = f_kept_folder(dir) + "/brenvik.ini";
  EXPECT_TRUE(QFile::rename(f_settings_file(dir), kept));
  // Mode 0600 is set here so the test can check that the rewrite keeps it.
  EXPECT_EQ(chmod(QFile::encodeName(kept).constData(), 0600), 0);
  QFile read(kept);
  EXPECT_TRUE(read.open(QIODevice::ReadOnly));
  return read.readAll();
}

TEST(SettingsLink, TheReleaseIsRecordedWhereTheLinksEnd) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> link;
  } cases[] = {
      {"one link, a full path",
       [](const TempFolder& d) { s_link_make(f_kept_folder(d) + "/brenvik.ini", f_settings_file(d)); }},
      {"a chain of relative links",
       [](const TempFolder& d) {
         // Relative link texts resolve from the link's own folder: current.ini reaches
         // brenvik.ini, and config/Orvandelle/../../dotfiles/current.ini reaches
         // base/dotfiles/current.ini.
         s_link_make("brenvik.ini", f_kept_folder(d) + "/current.ini");
         s_link_make("../../dotfiles/current.ini", f_settings_file(d));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const QByteArray before = f_settings_move(dir);
    c.link(dir);
    // What a killed run left beside the file the links name.
    QFile leftover(f_kept_folder(dir) + "/brenvik.ini.update-tmp-AbCdEf");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly) && leftover.write("left") == 4);
    leftover.close();
    // The link text and the dotfiles listing are taken before the run, so they include the
    // leftover.
    const QString link_text = f_link_text(f_settings_file(dir));
    const QStringList kept_names = f_names(f_kept_folder(dir));

    RunWindow w;
    u_update(w.form);

    EXPECT_EQ(w.form.Label1->text(), c_complete);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    EXPECT_EQ(f_link_text(f_settings_file(dir)), link_text) << "the link stays as it was";
    EXPECT_EQ(f_settings_version(), "2.09.051") << "read through the link, as nelvo reads";
    QFile kept(f_kept_folder(dir) + "/brenvik.ini");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Only the VERSION value may differ, for example 2.08.999 becoming 2.09.051, while the
    // FontSize line stays.
    EXPECT_EQ(kept.readAll(), QByteArray(before).replace("VERSION=2.08.999", "VERSION=2.09.051"));
    EXPECT_EQ(dir.f_settings_entries(), QStringList({"Brenvik.ini"}));
    QStringList after = kept_names;
    // Every entry of the dotfiles folder except the leftover must remain.
    after.removeOne("brenvik.ini.update-tmp-AbCdEf");
    EXPECT_EQ(f_names(f_kept_folder(dir)), after) << "no temporary file, the leftover gone";
    struct stat st;
    // lstat is used rather than stat, so a link left at the target's name would fail the S_ISREG
    // check.
    ASSERT_EQ(lstat(QFile::encodeName(kept.fileName()).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600);
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  }
}

// The links are read once when the run starts; one that leads nowhere by the time the release is
// recorded is refused, and nothing is written.
TEST(SettingsLink, ALinkThatLeadsNowhereIsRefused) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> link;
  } cases[] = {
      {"to a missing file", [](const TempFolder& d) { s_link_make("gone.ini", f_settings_file(d)); }},
      {"round in a loop",
       [](const TempFolder& d) {
         // Each of loop-a and loop-b points at the other, so the settings link never resolves to a
         // file.
         s_link_make("loop-b.ini", f_kept_folder(d) + "/loop-a.ini");
         s_link_make("loop-a.ini", f_kept_folder(d) + "/loop-b.ini");
         s_link_make(f_kept_folder(d) + "/loop-a.ini", f_settings_file(d));
       }},
      {"to a folder", [](const TempFolder& d) { s_link_make(f_kept_folder(d), f_settings_file(d)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    f_settings_move(dir);
    c.link(dir);
    const QString link_text = f_link_text(f_settings_file(dir));
    const QStringList settings_names = dir.f_settings_entries();
    const QStringList kept_names = f_names(f_kept_folder(dir));

    QString error;
    // Only the recording step runs here, with no update of the program.
    EXPECT_FALSE(s_version_write("2.09.051", error));
    EXPECT_TRUE(error.startsWith("設定ファイル" + f_settings_file(dir))) << error.toStdString();
    EXPECT_EQ(f_link_text(f_settings_file(dir)), link_text);
    EXPECT_EQ(dir.f_settings_entries(), settings_names);
    EXPECT_EQ(f_names(f_kept_folder(dir)), kept_names);
  }
}

}  // namespace
