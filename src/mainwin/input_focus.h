// Where the keyboard goes in the main window when it comes up: a user's first act is to type a
// word, so the input box takes it, without a click.
#pragma once

class TfMain;

// Gives `eInput` the keyboard's focus while the search page is the active page; in a window not
// shown or not active yet, it takes the focus as the window becomes active. Any other page keeps
// the focus where it is.
void s_input_focus(TfMain& f);

// Has the input box take the keyboard, its text marked whole, each time the search page comes
// forward again: a tab picked, a command, a lookup. Left alone, the toolkit hands it to whatever control of the page
// it finds first, and the word typed next is lost.
void s_input_focus_connect(TfMain& f);
