// An update that is killed part-way, that meets a file system without hard links, or that cannot
// put an old file back: the next run completes it, and nothing of the updater's own stays.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cerrno>

#include "tform1.h"
#include "u_update.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

const QByteArray c_old = f_bytes(2000, 'o');
const QByteArray c_new = f_bytes(70000, 'n');
const QByteArray c_old_module = f_bytes(3000, 'm');
const QByteArray c_new_module_bytes = f_bytes(9000, 'M');

// What the installation folder holds before and after an update of the program and its module.
const QStringList c_release_entries = {c_module, c_new_module, "nelvo", "nelvo.new"};

// An installed release with its module, the next release beside them, and the settings naming
// the folder.
void s_release_write(const TempFolder& dir) {
  dir.s_file_write("nelvo", c_old, 0750);
  dir.s_file_write(c_module, c_old_module, 0755);
  dir.s_file_write("nelvo.new", c_new);
  dir.s_file_write(c_new_module, c_new_module_bytes);
  s_settings_write(dir.folder(), dir.folder(), "2.08.999");
}

void s_expect_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
  EXPECT_EQ(dir.f_file_read(c_module), c_new_module_bytes);
  EXPECT_EQ(dir.f_file_mode(c_module), 0755);
  EXPECT_EQ(f_settings_version(), "2.09.051");
  EXPECT_EQ(dir.f_entries(), c_release_entries) << "nothing but the release";
  EXPECT_EQ(dir.f_settings_entries(), QStringList({"Brenvik.ini"}));
}

void s_expect_not_updated(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_mode("nelvo"), 0750);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(f_settings_version(), "2.08.999");
  EXPECT_EQ(dir.f_entries(), c_release_entries);
}

// Refuses every hard link with `link_error` (none when 0).
int f_links_refused(int link_error, TFileStep step) { return step == TFileStep::link ? link_error : 0; }

// Runs the update again on the same file system and checks that it completes.
void s_expect_next_run_completes(const TempFolder& dir, int link_error) {
  const StepHook same_file_system(
      [link_error](TFileStep s, const QByteArray&) { return f_links_refused(link_error, s); });
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), c_complete);
  EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
  s_expect_updated(dir);
}

const char* f_links_name(int link_error) { return link_error == 0 ? "hard links" : "hard links refused"; }

TEST(InterruptedUpdate, KilledAtEachLinkOrRenameTheNextRunCompletes) {
  for (const int link_error : {0, EPERM}) {
    SCOPED_TRACE(f_links_name(link_error));
    QStringList killed_at;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(step);
      TempFolder dir;
      s_release_write(dir);
      const std::optional<QString> killed = f_run_killed_at(step, link_error, [] {
        RunWindow w;
        u_update(w.form);
      });
      if (!killed) break;
      killed_at << *killed;
      // Whatever the kill left, each file is whole, old or new.
      EXPECT_TRUE(dir.f_file_read("nelvo") == c_old || dir.f_file_read("nelvo") == c_new);
      EXPECT_TRUE(dir.f_file_read(c_module) == c_old_module ||
                  dir.f_file_read(c_module) == c_new_module_bytes);
      EXPECT_EQ(f_settings_version(), "2.08.999");

      s_expect_next_run_completes(dir, link_error);
    }
    EXPECT_EQ(killed_at, QStringList({"link", "rename nelvo", "rename " + c_module, "rename Brenvik.ini"}));
  }
}

TEST(InterruptedUpdate, WhereHardLinksAreRefusedBothFilesArePlacedOrNeither) {
  for (const int link_error : {EPERM, EXDEV, ENOTSUP, EMLINK}) {
    for (const bool module_fails : {false, true}) {
      SCOPED_TRACE(std::string(strerror(link_error)) + (module_fails ? ", module not placed" : ""));
      TempFolder dir;
      s_release_write(dir);
      const QByteArray module_path = dir.path(c_module);
      const StepHook hook([&](TFileStep step, const QByteArray& path) {
        if (module_fails && step == TFileStep::rename && path == module_path) return EIO;
        return f_links_refused(link_error, step);
      });
      RunWindow w;
      u_update(w.form);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
      EXPECT_EQ(w.form.Label1->text(), module_fails ? c_copy_failed : c_complete);
      if (module_fails) {
        s_expect_not_updated(dir);
      } else {
        s_expect_updated(dir);
      }
    }
  }
}

// The module's rename fails, and so does the rename that would put the old program back.
TEST(InterruptedUpdate, WhenTheOldProgramCannotBePutBackTheMessageSaysWhatIsNew) {
  const QString told =
      "更新ファイルのコピーに失敗しました。\n"
      "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
      "更新プログラムをもう一度実行すると更新が完了します。";
  for (const int link_error : {0, EPERM}) {
    SCOPED_TRACE(f_links_name(link_error));
    TempFolder dir;
    s_release_write(dir);
    {
      const QByteArray program_path = dir.path("nelvo");
      const QByteArray module_path = dir.path(c_module);
      int program_renames = 0;
      const StepHook hook([&](TFileStep step, const QByteArray& path) {
        if (step == TFileStep::rename && path == module_path) return EIO;
        if (step == TFileStep::rename && path == program_path && ++program_renames > 1) return EIO;
        return f_links_refused(link_error, step);
      });
      RunWindow w;
      w.form.FormCreate();
      w.form.show();
      EXPECT_EQ(w.form.Label1->text(), told);
      EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
      const QRect message = w.form.Label1->geometry();
      EXPECT_LE(message.right(), w.form.width()) << "the message fits the window";
      EXPECT_LT(message.bottom(), w.form.version->y()) << "the message stands above the version";
      EXPECT_LT(message.bottom(), w.form.Button1->y()) << "and above OK";
      EXPECT_LE(w.form.Button1->geometry().bottom(), w.form.height());
      EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
      EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
      EXPECT_EQ(f_settings_version(), "2.08.999");
    }
    s_expect_next_run_completes(dir, link_error);
  }
}

}  // namespace
