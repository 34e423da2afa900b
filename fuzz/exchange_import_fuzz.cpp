// Exchange files as the import reads them: the checks of the whole file and the data check
// listing, which the data check makes of any file whose header and directory can be read, and
// for a file that passes the checks the pseudo import, which replays every entry into the
// registration form and runs the registration's checks. Neither writes, so one window serves
// every input.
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
#include "support/fuzz_app.h"
#include "userdic/exchange_check.h"
#include "userdic/exchange_format.h"
#include "userdic/exchange_import.h"
#include "userdic/exchange_listing.h"

namespace {

struct Harness {
  std::unique_ptr<AppWindows> windows;
  platform::ScriptedDialogs boxes;
  QString path;
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::f_app_init();
  harness = new Harness;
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
  static QTemporaryDir dir;
  harness->path = dir.path() + "/input.vud";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TfMain& f = harness->windows->main();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ExchangeHeader header;
  ExchangeDir dir{};
  if (!f_exchange_header_read(bytes, header) || !f_exchange_dir_read(bytes, header.size, dir)) return 0;
  const bool sound =
      f_exchange_header_fault(header).isEmpty() &&
      f_exchange_fault(bytes, header, dir, f.st.user_entry_base, f.st.user_phrase_base).isEmpty();
  if (f_exchange_listing(f.st, bytes, dir).isEmpty()) std::abort();
  if (!sound) return 0;
  {
    QFile file(harness->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      std::abort();
  }
  platform::ScriptedDialogs& boxes = harness->boxes;
  f.rbImportCheck2->setChecked(true);
  boxes.script.clear();
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_open_file(harness->path);
  s_dic_import(f);
  // Nothing of the import may stay open behind it.
  if (f.st.exchange_file.is_open()) std::abort();
  boxes.shown.clear();
  boxes.unexpected.clear();
  return 0;
}
