// The number reader's page in the main window and its text for the word-forms window.
#pragma once

#include <QString>

class TfMain;

// 1 when `text` is a number, date or time expression: its reading is shown on the detail page
// ("samp2.htm"), the current entry's part-of-speech text becomes "40" (a number entry), b_detail
// and b_voice are disabled and PageControl3 shows ts_detail. 0 otherwise, and nothing changes.
int s_num_page(TfMain& f, const QString& text);

// The showing half of s_num_page: puts a non-empty reading on the detail page as s_num_page
// does (1); an empty reading shows nothing (0).
int s_num_page_show(TfMain& f, const QString& reading);

// The number tables of `text` for the word-forms window, or "" when s_num_page refuses the text
// or b_henka is disabled after it. An accepted text has its page shown again and enters the
// Russian history. The tables may enlarge the word-forms window, never shrink it.
QString s_num_henka(TfMain& f, const QString& text);
