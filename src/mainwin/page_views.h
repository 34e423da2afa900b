// The page views of the main window and the word-forms window, as the page saver reaches them.
#pragma once

class TfMain;

// Limits each view to the installation folder and hands the page saver one navigate call per
// target. Run once the installation folder is known.
void s_page_views_set(TfMain& f);

// Makes the web views of the search and word-by-word pages, which the first lookups show, so
// that the browser engine starts before the first search rather than in it; they show a blank
// page file, "blank.htm" in the installation folder. Run once the main window is shown; the
// word-forms window's view is made when it first shows a page.
void s_page_views_warm_up(TfMain& f);

// Has the page views (the word-forms window's too) say in the interface language why they show
// no pages, should the browser engine's module fail. Run with the captions.
void s_page_views_language_set(TfMain& f);
