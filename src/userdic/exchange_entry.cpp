#include "userdic/exchange_entry.h"

#include <QFile>
#include <QSaveFile>

#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/line_files.h"
#include "userdic/pair_checks.h"
#include "userdic/word_lists.h"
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

  QStringList texts;

 private:
  platform::Dialogs* previous_;
};

}  // namespace

QString f_entry_refusal(TfMain& f) {
  MessageCollector collector;
  PairInput p;
  const bool taken = f_pair_read(f, p);
  if (taken) return QString();
  return collector.texts.isEmpty() ? QStringLiteral("refused") : collector.texts.join(u' ');
}

bool f_entry_register(TfMain& f) {
  s_word_reg(f, 0);
  return true;
}

ImportTransaction::ImportTransaction(TfMain& f) : f_(f) {
  for (int flag : {0, 1}) {
    QFile file(f_uwl_name(f_, flag));
    lists_[flag].existed = file.open(QIODevice::ReadOnly);
    if (lists_[flag].existed) lists_[flag].bytes = file.readAll();
  }
}

bool ImportTransaction::f_commit_lists() {
  for (int flag : {0, 1}) {
    const QString path = f_uwl_name(f_, flag);
    QStringList lines;
    const QListWidget* list = flag == 0 ? static_cast<QListWidget*>(f_.lb_user_word) : f_.lb_user_word_ndx;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    if (!s_line_file_save(f_, path, lines)) {
      failed_ = path;
      return false;
    }
  }
  return true;
}

QString ImportTransaction::f_rollback() {
  for (int flag : {0, 1}) {
    const QString path = f_uwl_name(f_, flag);
    if (!lists_[flag].existed) {
      QFile::remove(path);
      continue;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(lists_[flag].bytes) != lists_[flag].bytes.size() ||
        !file.commit())
      failed_ += QStringLiteral(", ") + path;
  }
  return failed_;
}
