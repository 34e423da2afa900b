/*
 * Keeps the installed Dialogs, or a static ScriptedDialogs when none is installed. Every
 * ScriptedDialogs box goes through take, which logs the box in `shown`, pops the front of the
 * script when its kind matches, and otherwise records a line in `unexpected` unless it is an
 * allowed message. Each box then turns a missing answer into the declined default: No, Cancel,
 * nullopt or empty text. So a script must list its answers in the same order as the boxes appear.
 */
#include "platform/core/dialogs.h"

namespace platform {

namespace {

// Not owned; set_dialogs replaces it, and nullptr brings back the default.
Dialogs* installed = nullptr;

Dialogs& default_dialogs() {
  // Built at the first call with an empty script, so every box it gets, plain messages included,
  // lands in `unexpected`.
  static ScriptedDialogs scripted;
  return scripted;
}

QString kind_name(ScriptedDialogs::Answer::Kind kind) {
  switch (kind) {
    case ScriptedDialogs::Answer::Message:
      return "message";
    case ScriptedDialogs::Answer::Question:
      return "question";
    case ScriptedDialogs::Answer::QuestionCancel:
      return "question_cancel";
    case ScriptedDialogs::Answer::Input:
      return "input";
    case ScriptedDialogs::Answer::OpenFile:
      return "open_file";
    case ScriptedDialogs::Answer::SaveFile:
      return "save_file";
  }
  // Reached only for a value outside the enum.
  return "?";
}

}  // namespace

Dialogs& dialogs() { return installed ? *installed : default_dialogs(); }

void set_dialogs(Dialogs* d) { installed = d; }

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(Answer::Kind kind, const QString& title,
                                                             const QString& text, const QString& filter) {
  // Logged before the script is checked, so `shown` also holds unexpected boxes.
  shown.push_back({kind, title, text, filter});
  // Only the front entry is compared: one of another kind stays in the script for a later box.
  if (!script.empty() && script.front().kind == kind) {
    Answer answer = std::move(script.front());
    script.pop_front();
    return answer;
  }
  if (kind == Answer::Message && allow_messages) return std::nullopt;
  const QString expected = script.empty() ? QString("nothing") : kind_name(script.front().kind);
  // Example line: question "Save" "Keep it?" (script expects message).
  unexpected.append(kind_name(kind) + " \"" + title + "\" \"" + text + "\" (script expects " + expected +
                    ")");
  return std::nullopt;
}

void ScriptedDialogs::message(const QString& text) { take(Answer::Message, QString(), text); }

int ScriptedDialogs::question(const QString& title, const QString& text) {
  const auto answer = take(Answer::Question, title, text);
  return answer ? answer->button : kAnswerNo;
}

int ScriptedDialogs::question_cancel(const QString& title, const QString& text) {
  const auto answer = take(Answer::QuestionCancel, title, text);
  return answer ? answer->button : kAnswerCancel;
}

std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt,
                                              const QString& default_text) {
  // The scripted text takes the place of the default text.
  Q_UNUSED(default_text);
  const auto answer = take(Answer::Input, caption, prompt);
  // An answer scripted as cancelled gives nullopt, as an unexpected box does.
  return answer && !answer->cancelled ? std::optional<QString>(answer->text) : std::nullopt;
}

QString ScriptedDialogs::open_file(const QString& caption, const QString& folder, const QString& filter) {
  const auto answer = take(Answer::OpenFile, caption, folder, filter);
  return answer ? answer->text : QString();
}

QString ScriptedDialogs::save_file(const QString& caption, const QString& folder, const QString& filter) {
  const auto answer = take(Answer::SaveFile, caption, folder, filter);
  return answer ? answer->text : QString();
}

QStringList ScriptedDialogs::messages() const {
  QStringList texts;
  for (const Shown& s : shown)
    if (s.kind == Answer::Message) texts.append(s.text);
  return texts;
}

}  // namespace platform
