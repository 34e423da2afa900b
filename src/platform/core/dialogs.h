// The program's modal boxes behind one interface, so that tests can answer them from a script.
// The real implementation (platform/dialogs_qt.h) uses QMessageBox, QInputDialog and QFileDialog;
// ScriptedDialogs answers from a queue, logs what was shown and fails on an unexpected box.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

// Answers of the question boxes, as the program compares them.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
constexpr int kAnswerCancel = 2;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Plain box with an OK button; the title is the application's.
  virtual void message(const QString& text) = 0;
  // Yes/No box with a question icon, Yes the default: kAnswerYes or kAnswerNo.
  virtual int question(const QString& title, const QString& text) = 0;
  // Yes/No/Cancel box: kAnswerYes, kAnswerNo or kAnswerCancel.
  virtual int question_cancel(const QString& title, const QString& text) = 0;
  // Modal input box; nullopt when the user cancels.
  virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                       const QString& default_text) = 0;
  // File dialogs; an empty text when the user cancels. `folder` is a start folder, a proposed
  // path or a bare file name; `filter` pairs descriptions and patterns: "Text (*.txt)|*.txt".
  virtual QString open_file(const QString& caption, const QString& folder, const QString& filter) = 0;
  virtual QString save_file(const QString& caption, const QString& folder, const QString& filter) = 0;
  // A Save wrote `path`. A save dialog whose caller names no folder starts in the folder a Save
  // last wrote: one the user merely chose may have been refused.
  virtual void s_save_written(const QString& path) = 0;
};

// The installed implementation. Before anything is installed, dialogs() returns a
// ScriptedDialogs with an empty script, so a box shown by mistake fails loudly in tests.
Dialogs& dialogs();
// Installs `d` (not owned; it must outlive its use). nullptr restores the default.
void set_dialogs(Dialogs* d);

// Test double. Each box takes the next answer from the script; a box of another kind than
// the script expects, or a box with no answer left, is recorded in `unexpected`.
class ScriptedDialogs : public Dialogs {
 public:
  struct Answer {
    enum Kind { Message, Question, QuestionCancel, Input, OpenFile, SaveFile } kind;
    int button = 0;          // Question, QuestionCancel
    QString text{};          // Input, OpenFile, SaveFile
    bool cancelled = false;  // Input: the user cancels
  };
  struct Shown {
    Answer::Kind kind;
    QString title;     // caption for Input and file dialogs; empty for Message
    QString text;      // prompt for Input, folder for file dialogs
    QString filter{};  // file dialogs: the filter as the caller gives it
  };

  void expect_message() { script.push_back({Answer::Message}); }
  void expect_question(int button) { script.push_back({Answer::Question, button}); }
  void expect_question_cancel(int button) { script.push_back({Answer::QuestionCancel, button}); }
  void expect_input(const std::optional<QString>& text) {
    script.push_back({Answer::Input, 0, text.value_or(QString()), !text.has_value()});
  }
  void expect_open_file(const QString& path) { script.push_back({Answer::OpenFile, 0, path}); }
  void expect_save_file(const QString& path) { script.push_back({Answer::SaveFile, 0, path}); }
  // When set, plain messages need no script entry: they are only logged.
  bool allow_messages = false;

  void message(const QString& text) override;
  int question(const QString& title, const QString& text) override;
  int question_cancel(const QString& title, const QString& text) override;
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override;
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override;
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override;
  void s_save_written(const QString&) override {}

  // The texts of the plain messages shown, in order.
  QStringList messages() const;

  std::deque<Answer> script;
  std::vector<Shown> shown;  // every box, expected or not
  QStringList unexpected;

 private:
  // Logs the box and takes the script's next answer when it is of this kind. Otherwise the box
  // is recorded in `unexpected` (unless it is an allowed message) and the script stays as it
  // was; the caller then answers as if the user had declined (No, Cancel, empty text).
  std::optional<Answer> take(Answer::Kind kind, const QString& title, const QString& text,
                             const QString& filter = QString());
};

}  // namespace platform
