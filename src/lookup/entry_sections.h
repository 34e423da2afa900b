// The body of a Russian entry page below its heading: the meanings section with the entry's
// Japanese translations, and the related-phrase items. Each returns HTML and writes no file;
// every slot a builder points at a user twin is back on its standard file when it returns.
// Texts that come from the files are HTML-escaped where they enter the page.
#pragma once

#include <QString>

class TfMain;

// The translations of one Russian entry appended to `text`, one line each ("T [Y]": the
// record's text and the Japanese word's reading), then its description. Standard records
// first, then, while the user-dictionary switch is on, the user twins'. list_flag 0 also
// empties and refills lbWordTrans / lbTrans / the translation window's list (written form
// " [" reading "]", the Japanese word id).
QString f_trans_html(TfMain& f, const QString& text, int entry_id, int list_flag);

// The meanings section: reading, part-of-speech label, the partner lines (ready HTML, empty
// for none), the abbreviation line, the form lines, the description, then f_trans_html.
QString f_mid_html(TfMain& f, const QString& form_lines, int entry_id, const QString& hin_label, int i_yomi,
                   int i_abbrev, int i_dsc, const QString& impf_html, const QString& pf_html,
                   const QString& gen_html, int list_flag);

// The lines under a phrase (reading, abbreviation, description) and its translations.
QString f_phrase_info_html(TfMain& f, int phrase_id, int i_yomi, int i_abbrev, int i_dsc);

// One phrase item: "<b>" phrase "</b>&nbsp;" and its lines; paragraph_flag 0 wraps it in its
// own "* " paragraph. A user phrase whose index cannot be opened is reported and gives "".
QString f_phrase_html(TfMain& f, int phrase_id, int paragraph_flag);
