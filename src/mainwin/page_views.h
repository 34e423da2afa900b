// The page views of the main window and the word-forms window, as the page saver reaches them.
#pragma once

class TfMain;

// Limits each view to the installation folder and hands the page saver one navigate call per
// target. Run once the installation folder is known.
void s_page_views_set(TfMain& f);
