/*
 * Chooses each dialog text by the interface-language flag of the main state. The input and message
 * boxes pass the chosen caption, prompt or text on to the platform dialogs.
 */
#include "data/lang_msg.h"

#include "platform/core/dialogs.h"

namespace data {

// Any non-zero flag counts as Japanese, not only the value 1.
QString f_lang_text(const MainState& m, const QString& english, const QString& japanese) {
  return m.lang_flag != 0 ? japanese : english;
}

QString f_lang_input(const MainState& m, const QString& default_text, const QString& english_caption,
                     const QString& english_prompt, const QString& japanese_caption,
                     const QString& japanese_prompt) {
  const auto answer = platform::dialogs().input(f_lang_text(m, english_caption, japanese_caption),
                                                f_lang_text(m, english_prompt, japanese_prompt), default_text);
  return answer ? *answer : default_text;
}

int f_lang_msg(const MainState& m, int kind, const QString& english_text, const QString& english_title,
               const QString& japanese_text, const QString& japanese_title) {
  const QString text = f_lang_text(m, english_text, japanese_text);
  // Only a question takes the title and returns the dialog's answer. The plain message shows the
  // text alone.
  if (kind == 1) return platform::dialogs().question(f_lang_text(m, english_title, japanese_title), text);
  platform::dialogs().message(text);
  return 0;
}

}  // namespace data
