// The page of a lookup that found nothing. Without it the detail page and the entry buttons
// would still show the entry found before, as if it were the answer to the new text.
#pragma once

#include <QString>

class TfMain;

// Shows on the detail page ("samp2.htm", ts_detail brought forward) that `text` was not found,
// in the interface language, the text HTML-escaped. No entry stands behind the page: the
// word-forms window closes, the partner rows hide, the translation and related-phrase lists empty
// (the phrase tab without a count), b_detail, b_voice, b_henka and b_sep are disabled until an
// entry page is shown, and the entry's text is emptied, so the tutor's add button adds nothing.
// The hit list keeps its lines with none selected, and the hit counter stays as the lookup left
// it.
void s_not_found_show(TfMain& f, const QString& text);
