// The word-forms window's dispatcher: the page of the current entry, chosen by its kind, part of
// speech and patterns, shown in the window's browser as "samp3.htm".
#pragma once

class TfHenka;

// Builds and shows the page of the main window's current entry; does not show the window. A
// number expression without tables leaves the browser on its page.
void f_henka_show(TfHenka& w);

// Builds and shows the adjective-style page of the current entry in a table mode: the
// superlative (29) or a participle (30 to 33).
void f_henka_part(TfHenka& w, int mode);

// The superlative button: the superlative's declension for a Russian entry; for a Japanese one
// the table with Japanese headings, or the detailed table of a verb with Russian and Japanese
// headings in turn.
void s_henka_saisho(TfHenka& w);

// Sets the button captions for the current entry; language 1 Japanese, else English.
void f_henka_caption(TfHenka& w, int language);
