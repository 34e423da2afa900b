// The partner rows under the detail page: the upper row (b_impf_word and its rich edit
// re_impf_word) and the lower row (b_tan_gen, re_tan_gen), in the panel p_impf_tan. The entry
// page shows, hides and sizes them; each rich edit holds one line of RTF.
#pragma once

class QWidget;
class TfMain;

// Creates p_impf_tan with both rows (hidden) and returns it for the detail page's layout.
QWidget* f_partner_rows_build(TfMain& f);

// The height of `rows` rows of 23 pixels (34 with the touch-pad option) times the display
// scale, truncated once: two rows at 125 % are 57 pixels, not twice 28.
int f_partner_rows_height(TfMain& f, int rows);
