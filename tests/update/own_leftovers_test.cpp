// A run that goes ahead first removes what an earlier run of the updater left, and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>

#include "u_update.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

const QByteArray c_old = f_bytes(2000, 'o');
const QByteArray c_new = f_bytes(70000, 'n');
const QByteArray c_kept = "a user's file";

// Names the updater gives its temporary files and backups, as a killed run leaves them.
const QStringList c_own_names = {
    "nelvo.update-tmp-a1B2c3",
    "nelvo.update-tmp-a1B2c3.old",
    "nelvo.update-tmp-ZZZZZZ",
    "libnelvo_pageview.so.update-tmp-000000",
    "libnelvo_pageview.so.update-tmp-q9Q9q9.old",
};

// Names a user or another program may give a file beside the targets.
const QStringList c_other_names = {
    "nelvo.backup",
    "nelvo.Backup",
    "nelvo.before",
    "nelvo.latest",
    "nelvo.old",
    "nelvo.a1B2c3",
    "nelvo.a1B2c3.old",
    "libnelvo_pageview.so.backup",
    "nelvo.update-tmp-a1B2c",
    "nelvo.update-tmp-a1B2c34",
    "nelvo.update-tmp-a1-2c3",
    "nelvo.update-tmp-a1B2c3.bak",
    "nelvo.update-tmp-a1B2c3.OLD",
    "nelvo.update-tmp-a1B2c3.old.old",
    "NELVO.update-tmp-a1B2c3",
    "nelvo.new.update-tmp-a1B2c3",
    "other.update-tmp-a1B2c3",
    "xnelvo.update-tmp-a1B2c3",
};

// Entries under one of the updater's names that are not files of its own.
void s_other_kinds_make(const TempFolder& dir) {
  ASSERT_EQ(mkdir(dir.path("nelvo.update-tmp-f0f0f0").constData(), 0755), 0);
  dir.s_file_write("nelvo.update-tmp-f0f0f0/inside", c_kept);
  dir.s_file_write("../outside", c_kept);
  ASSERT_EQ(symlink("../outside", dir.path("nelvo.update-tmp-s1s1s1").constData()), 0);
  ASSERT_EQ(symlink("missing", dir.path("nelvo.update-tmp-s2s2s2.old").constData()), 0);
  ASSERT_EQ(mkfifo(dir.path("libnelvo_pageview.so.update-tmp-p1p1p1").constData(), 0644), 0);
}

QString f_settings_folder(const TempFolder& dir) { return dir.base() + "/config/Orvandelle"; }

TEST(OwnLeftovers, ARunThatGoesAheadRemovesOnlyItsOwn) {
  const struct {
    const char* name;
    const char* update_dir;  // "{inst}": the installation folder
    const char* version;
    bool new_program;
    QString label;
    bool removed;
  } cases[] = {
      {"update", "{inst}", "2.08.999", true, c_complete, true},
      {"new program missing", "{inst}", "2.08.999", false, c_copy_failed, true},
      {"newer release installed", "{inst}", "2.10.000", true, c_not_needed, false},
      {"update folder elsewhere", "{inst}/", "2.08.999", true, c_other_folder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    dir.s_file_write("nelvo", c_old, 0755);
    dir.s_file_write(c_module, c_kept_module);
    if (c.new_program) dir.s_file_write("nelvo.new", c_new);
    for (const QString& name : c_own_names + c_other_names) dir.s_file_write(name, c_kept);
    // As a run killed before its first rename leaves them: the program's backup is the program.
    dir.s_file_write("nelvo.update-tmp-a1B2c3.old", c_old, 0755);
    s_other_kinds_make(dir);
    const QString update_dir = QString::fromUtf8(c.update_dir).replace("{inst}", dir.folder());
    s_settings_write(dir.folder(), update_dir, QString::fromUtf8(c.version));
    QFile own_settings(f_settings_folder(dir) + "/Brenvik.ini.update-tmp-e5E5e5");
    QFile other_settings(f_settings_folder(dir) + "/Brenvik.ini.backup");
    for (QFile* f : {&own_settings, &other_settings})
      ASSERT_TRUE(f->open(QIODevice::WriteOnly) && f->write(c_kept) == c_kept.size() && f->flush());
    QStringList after = dir.f_entries();
    QStringList settings_after = dir.f_settings_entries();
    if (c.removed) {
      for (const QString& name : c_own_names) after.removeOne(name);
      settings_after.removeOne("Brenvik.ini.update-tmp-e5E5e5");
    }

    RunWindow w;
    u_update(w.form);

    EXPECT_EQ(w.form.Label1->text(), c.label);
    EXPECT_EQ(dir.f_entries(), after);
    EXPECT_EQ(dir.f_settings_entries(), settings_after);
    for (const QString& name : c_other_names) EXPECT_EQ(dir.f_file_read(name), c_kept) << name.toStdString();
    EXPECT_EQ(dir.f_file_read("nelvo.update-tmp-f0f0f0/inside"), c_kept);
    EXPECT_EQ(dir.f_file_read("../outside"), c_kept) << "what a link points to stays";
  }
}

}  // namespace
