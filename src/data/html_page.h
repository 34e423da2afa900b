// The HTML page parts all page builders share, and the page files: each page is saved under a
// fixed name in the installation folder (UTF-8 with a byte-order mark, then CR LF) and shown
// by path in the page view of its target.
#pragma once

#include "data/main_state.h"

namespace data {

// Page targets of s_html_show and s_html_nav; any other number is the main window's browser.
inline constexpr int kTargetTrans = 1;  // "samp2.htm" in the translation pane
inline constexpr int kTargetForms = 5;  // "samp3.htm" in the word-forms window

// Rebuilds m.html from the font size s (the settings page's ud_font_size): the size texts
// s, s + 1, s + 2, the page head (paragraph style at s + 1 pt), the Japanese span opener at
// s pt and the Russian one at s + 1 pt.
void s_html_head(MainState& m, int font_size);

// Writes the page text and CR LF, UTF-8 with a byte-order mark, to the installation folder +
// file name, replacing the file whole; page files are scratch, so without a sync. A file that cannot be
// written is reported
// ("s_html_save: File " + path + " cannot be opened."); the result tells whether it was saved.
bool s_html_save(MainState& m, const QString& page, const QString& file_name);

// Shows the installation folder + file name in the view of the target.
void s_html_nav(MainState& m, const QString& file_name, int target);

// The file name of a target: "samp2.htm" for 1, "samp3.htm" for 5, "samp0.htm" otherwise.
QString f_html_file(int target);

// Saves the page under the target's file name and shows it there. A page that could not be
// saved is not shown (the view would show the previous page as if it were this one).
void s_html_show(MainState& m, const QString& page, int target);

}  // namespace data
