// Bilingual boxes: callers pass every text in English and in Japanese (English first); the
// interface-language flag of the main state picks one at each call.
#pragma once

#include "data/main_state.h"

#include <QString>

namespace data {

// The Japanese text when the flag is set, else the English text.
QString f_lang_text(const MainState& m, const QString& english, const QString& japanese);

// Modal input box with the caption and prompt of the interface language and the default text in
// its field; the confirmed text, or the default text unchanged when the user cancels.
QString f_lang_input(const MainState& m, const QString& default_text, const QString& english_caption,
                     const QString& english_prompt, const QString& japanese_caption,
                     const QString& japanese_prompt);

// kind 1: Yes/No question under the selected title; 6 for Yes, 7 for No.
// Any other kind: plain message box with the selected text (no title); returns 0.
int f_lang_msg(const MainState& m, int kind, const QString& english_text, const QString& english_title,
               const QString& japanese_text, const QString& japanese_title);

}  // namespace data
