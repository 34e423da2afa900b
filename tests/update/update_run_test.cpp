// The update run over the installation values: which message it leaves, and that nothing is
// copied or recorded unless every check passed and every copy succeeded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <cerrno>

#include "common/shown_text.h"
#include "tform1.h"
#include "u_update.h"
#include "update/update_fixture.h"

using namespace update_test;

namespace {

const QByteArray c_old = f_bytes(2000, 'o');
const QByteArray c_new = f_bytes(70000, 'n');

// Expands "{dir}" to the temporary base folder; the installation folder is "{dir}/Brenvik".
std::optional<QString> f_expand(const char* text, const TempFolder& dir) {
  if (!text) return std::nullopt;
  return QString::fromUtf8(text).replace("{dir}", dir.base());
}

struct RunCase {
  const char* name;
  const char* install_dir;  // null: absent
  const char* update_dir;   // null: absent
  const char* version;      // null: absent
  qsizetype new_size;       // size of "nelvo.new"; -1: absent
  QString label;
  bool copied;
  bool error;
};

TEST(UpdateRun, FollowsTheInstallationValues) {
  const char* inst = "{dir}/Brenvik";
  const RunCase cases[] = {
      {"nothing installed", nullptr, nullptr, nullptr, 70000, c_not_installed, false, false},
      {"no installation folder", nullptr, inst, "2.08.999", 70000, c_not_installed, false, false},
      {"no version", inst, inst, nullptr, 70000, c_complete, true, false},
      {"same version", inst, inst, "2.09.051", 70000, c_complete, true, false},
      {"older version", inst, inst, "2.08.999", 70000, c_complete, true, false},
      {"newer version", inst, inst, "2.10.000", 70000, c_not_needed, false, false},
      {"empty version", inst, inst, "", 70000, c_complete, true, false},
      {"blank version", inst, inst, " \t  ", 70000, c_complete, true, false},
      {"letter i with blanks", inst, inst, "  2.09i.051  ", 70000, c_complete, true, false},
      {"letter i, newer", inst, inst, "2.10i.000", 70000, c_not_needed, false, false},
      {"a point only", inst, inst, ".", 70000, c_copying, false, true},
      {"another letter", inst, inst, "2.09b.051", 70000, c_copying, false, true},
      {"capital I", inst, inst, "2.09I.051", 70000, c_copying, false, true},
      {"blank inside", inst, inst, "2.09 .051", 70000, c_copying, false, true},
      {"past 32 bits", inst, inst, "2.09999.99999", 70000, c_copying, false, true},
      {"no update folder", inst, nullptr, "2.09.051", 70000, c_not_run, false, false},
      {"empty update folder", inst, "", nullptr, 70000, c_not_run, false, false},
      {"update folder in other case", inst, "{dir}/brenvik", nullptr, 70000, c_other_folder, false, false},
      {"update folder with closing /", inst, "{dir}/Brenvik/", nullptr, 70000, c_other_folder, false, false},
      {"new program missing", inst, inst, "2.08.999", -1, c_copy_failed, false, false},
      {"new program empty", inst, inst, "2.08.999", 0, c_copy_failed, false, false},
      {"new program of one block", inst, inst, nullptr, 512, c_complete, true, false},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    dir.s_file_write("nelvo", c_old, 0755);
    dir.s_file_write(c_module, c_kept_module);
    const QByteArray new_bytes = c.new_size < 0 ? QByteArray() : c_new.left(c.new_size);
    if (c.new_size >= 0) dir.s_file_write("nelvo.new", new_bytes);
    const QStringList before = dir.f_entries();
    const std::optional<QString> version = f_expand(c.version, dir);
    s_settings_write(f_expand(c.install_dir, dir), f_expand(c.update_dir, dir), version);

    RunWindow w;
    u_update(w.form);

    EXPECT_EQ(w.form.Label1->text(), c.label);
    EXPECT_EQ(w.form.version->text(), "Version 2.09.051");
    EXPECT_EQ(w.errors.size(), c.error ? 1 : 0) << w.errors.join("\n").toStdString();
    EXPECT_EQ(dir.f_file_read("nelvo"), c.copied ? new_bytes : c_old);
    EXPECT_EQ(dir.f_file_mode("nelvo"), 0755);
    EXPECT_EQ(dir.f_file_read(c_module), c_kept_module) << "a release of the program alone leaves it";
    EXPECT_EQ(dir.f_entries(), before);
    EXPECT_EQ(f_settings_version(), c.copied ? std::optional<QString>("2.09.051") : version);
    EXPECT_TRUE(w.form.Memo1->isHidden());
    EXPECT_TRUE(w.form.Memo1->toPlainText().isEmpty());
  }
}

TEST(UpdateRun, NamesTheTextThatIsNotAVersion) {
  TempFolder dir;
  s_settings_write(dir.folder(), dir.folder(), "2.09b.051");
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.errors, QStringList({"'209b051'は正しい整数ではありません。"}));
  EXPECT_EQ(w.form.Label1->text(), c_copying);
}

// A settings folder in the file's place stands for a file that cannot be read.
TEST(UpdateRun, SettingsThatCannotBeReadAreToldInTheWindowAndTheBox) {
  TempFolder dir;
  const QString settings = dir.base() + "/config/Orvandelle/Brenvik.ini";
  ASSERT_TRUE(QDir().mkpath(settings));
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), "設定ファイルを読み込めませんでした。");
  EXPECT_EQ(w.errors, QStringList({"設定ファイル" + settings + "を読み込めませんでした。"}));
}

// A settings file whose read fails part-way (EIO, as a failing disk gives it: here the process's
// own memory file, read at an address nothing is mapped at) is a read error, not an installation
// without settings.
TEST(UpdateRun, SettingsWhoseReadFailsAreAReadError) {
  TempFolder dir;
  const QString settings = dir.base() + "/config/Orvandelle/Brenvik.ini";
  ASSERT_TRUE(QDir().mkpath(dir.base() + "/config/Orvandelle"));
  ASSERT_TRUE(QFile::link("/proc/self/mem", settings));
  RunWindow w;
  u_update(w.form);
  EXPECT_EQ(w.form.Label1->text(), "設定ファイルを読み込めませんでした。");
  EXPECT_EQ(w.errors, QStringList({"設定ファイル" + settings + "を読み込めませんでした。"}));
}

// The copy runs under a file-size limit well below the new program's size.
TEST(UpdateRun, ACopyThatFailsPartWayChangesNothing) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write(c_module, c_kept_module);
  dir.s_file_write("nelvo.new", f_bytes(1000000, 'n'));
  s_settings_write(dir.folder(), dir.folder(), "2.08.999");
  const int result = f_run_limited(100000, [] {
    RunWindow w;
    u_update(w.form);
    return w.form.Label1->text() == c_copy_failed && w.errors.isEmpty() && w.form.Memo1->isHidden() ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the run must show the failed copy";
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}));
  EXPECT_EQ(f_settings_version(), "2.08.999");
}

// The settings file is padded past the limit, which the new program stays under: the copy
// succeeds and only the version cannot be recorded.
TEST(UpdateRun, AVersionThatCannotBeRecordedIsNoCompletion) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write(c_module, c_kept_module);
  dir.s_file_write("nelvo.new", c_new.left(513));
  s_settings_write(dir.folder(), dir.folder(), "2.08.999");
  {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
    s.setValue("SetUp/Padding", QString(8000, 'x'));
  }
  const int result = f_run_limited(4096, [] {
    RunWindow w;
    u_update(w.form);
    return w.form.Label1->text() != c_complete && w.errors.size() == 1 ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the run must report the failed write and not complete";
  EXPECT_EQ(f_settings_version(), "2.08.999");
  EXPECT_EQ(dir.f_entries(), QStringList({c_module, "nelvo", "nelvo.new"}));
}

// The settings folder full, or its disk failing, at each step of recording the release: the window
// says that the files were placed and the release not recorded, and the box why, both in Japanese.
TEST(UpdateRun, ARecordThatFailsIsToldInTheWindowAndTheBox) {
  const struct {
    TFileStep step;
    int error;
  } cases[] = {
      {TFileStep::Write, ENOSPC},
      {TFileStep::Flush, ENOSPC},
      {TFileStep::Rename, EIO},
      {TFileStep::FolderSync, EIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    TempFolder dir;
    dir.s_file_write("nelvo", c_old, 0755);
    dir.s_file_write(c_module, c_kept_module);
    dir.s_file_write("nelvo.new", c_new);
    s_settings_write(dir.folder(), dir.folder(), "2.08.999");
    const QString settings = dir.base() + "/config/Orvandelle/Brenvik.ini";
    const QByteArray settings_path = QFile::encodeName(settings);
    const QByteArray settings_folder = QFile::encodeName(dir.base() + "/config/Orvandelle");
    {
      const StepHook hook([&](TFileStep step, const QByteArray& path) {
        const bool settings_step = path == (step == TFileStep::FolderSync ? settings_folder : settings_path);
        return step == c.step && settings_step ? c.error : 0;
      });
      RunWindow w;
      u_update(w.form);
      EXPECT_EQ(w.form.Label1->text(),
                "更新ファイルはコピーしましたが、バージョンを記録できませんでした。\n"
                "更新プログラムをもう一度実行すると更新が完了します。");
      EXPECT_EQ(w.errors, QStringList({"設定ファイル" + settings + "に書き込めませんでした。"}));
    }
    EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
    // The sync comes after the rename, which has put the new file in place.
    EXPECT_EQ(f_settings_version(), c.step == TFileStep::FolderSync ? "2.09.051" : "2.08.999");
    EXPECT_EQ(dir.f_settings_entries(), QStringList({"Brenvik.ini"}));
  }
}

const QByteArray c_old_module = f_bytes(3000, 'm');
const QByteArray c_new_module_bytes = f_bytes(9000, 'M');

// A release whose page module changed brings it beside the new program: the run places both or
// neither, and a release without one leaves the installed module as it is.
TEST(UpdateRun, PlacesTheProgramAndItsModuleTogether) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> prepare;  // beside the old and new program
    bool placed;
    bool named = false;  // not placed, and the new module named as no regular file
  } cases[] = {
      {"new module beside the old one",
       [](const TempFolder& d) {
         d.s_file_write(c_module, c_old_module, 0755);
         d.s_file_write(c_new_module, c_new_module_bytes);
       },
       true},
      {"first module", [](const TempFolder& d) { d.s_file_write(c_new_module, c_new_module_bytes); }, true},
      {"no new module", [](const TempFolder& d) { d.s_file_write(c_module, c_old_module, 0755); }, true},
      {"new module empty",
       [](const TempFolder& d) {
         d.s_file_write(c_module, c_old_module, 0755);
         d.s_file_write(c_new_module, "");
       },
       false},
      {"new module a folder",
       [](const TempFolder& d) {
         d.s_file_write(c_module, c_old_module, 0755);
         ASSERT_EQ(mkdir(d.path(c_new_module).constData(), 0755), 0);
       },
       false, true},
      {"new module without a new program",
       [](const TempFolder& d) {
         d.s_file_write(c_module, c_old_module, 0755);
         d.s_file_write(c_new_module, c_new_module_bytes);
         ASSERT_EQ(unlink(d.path("nelvo.new").constData()), 0);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    dir.s_file_write("nelvo", c_old, 0755);
    dir.s_file_write("nelvo.new", c_new);
    c.prepare(dir);
    const bool new_module = QFileInfo(dir.folder() + "/" + c_new_module).isFile();
    const QByteArray module_before = dir.f_file_read(c_module);
    QStringList after = dir.f_entries();
    if (c.placed && new_module && !after.contains(c_module)) {
      after << c_module;
      after.sort();
    }
    s_settings_write(dir.folder(), dir.folder(), "2.08.999");

    RunWindow w;
    u_update(w.form);

    const QString not_placed =
        c.named ? dir.folder() + "/" + c_new_module + "は通常のファイルではないため、更新を中止しました。"
                : c_copy_failed;
    EXPECT_EQ(w.form.Label1->text(), c.placed ? c_complete : not_placed);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
    EXPECT_EQ(dir.f_file_read("nelvo"), c.placed ? c_new : c_old);
    EXPECT_EQ(dir.f_file_read(c_module), c.placed && new_module ? c_new_module_bytes : module_before);
    if (c.placed && new_module) {
      EXPECT_EQ(dir.f_file_mode(c_module), 0755);
    }
    EXPECT_EQ(dir.f_entries(), after) << "no temporary file or backup is left behind";
    EXPECT_EQ(f_settings_version(), c.placed ? "2.09.051" : "2.08.999");
  }
}

// The new module is written under a file-size limit it passes, after the program's copy fits.
TEST(UpdateRun, AModuleThatCannotBeWrittenPlacesNeither) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write("nelvo.new", c_new.left(5000));
  dir.s_file_write(c_module, c_old_module, 0755);
  dir.s_file_write(c_new_module, f_bytes(1000000, 'M'));
  s_settings_write(dir.folder(), dir.folder(), "2.08.999");
  const int result = f_run_limited(100000, [] {
    RunWindow w;
    u_update(w.form);
    return w.form.Label1->text() == c_copy_failed && w.errors.isEmpty() ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the run must show the failed copy";
  EXPECT_EQ(dir.f_file_read("nelvo"), c_old);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(dir.f_entries(), QStringList({c_module, c_new_module, "nelvo", "nelvo.new"}));
  EXPECT_EQ(f_settings_version(), "2.08.999");
}

TEST(UpdateWindow, ShowsTheCompletionAndClosesOnOk) {
  TempFolder dir;
  dir.s_file_write("nelvo", c_old, 0755);
  dir.s_file_write(c_module, c_kept_module);
  dir.s_file_write("nelvo.new", c_new);
  s_settings_write(dir.folder(), dir.folder(), std::nullopt);
  RunWindow w;
  w.form.FormCreate();
  w.form.show();
  EXPECT_TRUE(w.form.isVisible());
  EXPECT_EQ(w.form.windowTitle(), "BRENVIK Update Program");
  EXPECT_EQ(w.form.Label1->text(), c_complete);
  EXPECT_LE(w.form.Label1->geometry().right(), w.form.width()) << "the message fits the window";
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_TRUE(w.form.Memo1->isHidden());
  w.form.Button1->click();
  EXPECT_FALSE(w.form.isVisible());
}

// OK is the window's default button: Enter and Return press it, sent to the window or to OK itself,
// as Space on OK does; another key does not.
TEST(UpdateWindow, EnterPressesOk) {
  const struct {
    const char* name;
    Qt::Key key;
    bool to_ok;  // else to the window
    bool closes;
  } cases[] = {
      {"Return to the window", Qt::Key_Return, false, true},
      {"Enter to the window", Qt::Key_Enter, false, true},
      {"Return to OK", Qt::Key_Return, true, true},
      {"Enter to OK", Qt::Key_Enter, true, true},
      {"Space to OK", Qt::Key_Space, true, true},
      {"a letter to the window", Qt::Key_A, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1 form;
    form.show();
    QWidget* receiver = c.to_ok ? static_cast<QWidget*>(form.Button1) : &form;
    const QString text = c.key == Qt::Key_A ? "a" : c.key == Qt::Key_Space ? " " : "\r";
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
    QApplication::sendEvent(receiver, &release);
    EXPECT_EQ(form.isVisible(), !c.closes);
  }
}

}  // namespace

namespace {

// An error may quote the settings file or name a path: the box shows it as it stands, and so do
// the window's labels.
TEST(UpdateWindow, ErrorsAndLabelsShowTheirTextsAsTheyStand) {
  for (const QString& text : testing_support::f_hostile_texts()) {
    const auto box = f_error_box("'" + text + "' は正しい整数ではありません。");
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(testing_support::f_shown_text(label), "'" + text + "' は正しい整数ではありません。")
        << text.toStdString();
    TForm1 form;
    for (QLabel* l : {form.version, form.Label1}) {
      l->setText(text);
      EXPECT_EQ(testing_support::f_shown_text(l), text) << text.toStdString();
    }
  }
}

}  // namespace
