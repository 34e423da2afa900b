#include "userdic/exchange_entry.h"

#include <optional>

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "userdic/word_register.h"

namespace {

// Keeps the messages a check shows instead of showing them, while it is installed.
class MessageCollector : public platform::Dialogs {
 public:
  MessageCollector() : previous_(&platform::dialogs()) { platform::set_dialogs(this); }
  ~MessageCollector() override { platform::set_dialogs(previous_); }
  MessageCollector(const MessageCollector&) = delete;
  MessageCollector& operator=(const MessageCollector&) = delete;

  void message(const QString& text) override { texts << text; }
  int question(const QString&, const QString& text) override {
    texts << text;
    return platform::kAnswerNo;
  }
  int question_cancel(const QString&, const QString& text) override {
    texts << text;
    return platform::kAnswerCancel;
  }
  std::optional<QString> input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  QString open_file(const QString&, const QString&, const QString&) override { return QString(); }
  QString save_file(const QString&, const QString&, const QString&) override { return QString(); }
  void s_save_written(const QString&) override {}

  QStringList texts;

 private:
  platform::Dialogs* previous_;
};

}  // namespace

QString f_entry_file(TfMain& f, const PairDescriptions& descriptions, bool& filed) {
  // The messages of the checks are the reason; the checks run once, with the collector installed.
  std::optional<MessageCollector> collector(std::in_place);
  QString reason;
  filed = s_word_reg_import(f, descriptions, [&](bool accepted) {
    if (!accepted)
      reason = !collector->texts.isEmpty()
                   ? collector->texts.join(u' ')
                   // The one refusal a registration without questions keeps silent: the pair is in
                   // this dictionary.
                   : data::f_lang_text(f.st, QStringLiteral("The same translation is already registered."),
                                       QStringLiteral("同じものがユーザ辞書に既に登録されています。"));
    collector.reset();
  });
  return reason;
}
