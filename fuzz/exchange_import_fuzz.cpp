// Exchange files as the import reads them: the checks of the whole file, the data check listing
// and the pseudo import, which replays every entry into the registration form and runs the
// registration's checks. Neither mode writes, so one window serves every input.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "data/file_kinds.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/registry.h"
#include "userdic/exchange_import.h"

namespace {

struct Harness {
  QTemporaryDir dir;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<AppWindows> windows;
  platform::ScriptedDialogs boxes;
  QString path;
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  harness = new Harness;
  setenv("XDG_CONFIG_HOME", QFile::encodeName(harness->dir.path()).constData(), 1);
  static int argc = 1;
  static char name[] = "exchange_import_fuzz";
  static char* argv[] = {name, nullptr};
  harness->app = std::make_unique<QApplication>(argc, argv);
  {
    platform::Registry reg;
    reg.write_text("2.0", "VERSION", "9.99.999");  // newer than any file, so every file is read on
    reg.sync();
  }
  harness->windows = std::make_unique<AppWindows>();
  TfMain& f = harness->windows->main();
  f.st.user_entry_base = data::kUserEntryBase;
  f.st.user_phrase_base = data::kUserPhraseBase;
  f.st.lang_flag = 0;
  harness->boxes.allow_messages = true;
  platform::set_dialogs(&harness->boxes);
  harness->path = harness->dir.path() + "/input.vud";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    QFile file(harness->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size))
      std::abort();
  }
  TfMain& f = harness->windows->main();
  platform::ScriptedDialogs& boxes = harness->boxes;
  for (QRadioButton* mode : {f.rbImportCheck1, f.rbImportCheck2}) {
    mode->setChecked(true);
    boxes.script.clear();
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_open_file(harness->path);
    s_dic_import(f);
    // Nothing of the import may stay open behind it.
    if (f.st.exchange_file.is_open()) std::abort();
    boxes.shown.clear();
    boxes.unexpected.clear();
    f.Memo2->clear();
  }
  return 0;
}
