// A letter typed on the word-by-word page, where nothing takes text, starts the next search: the
// search page comes forward and the letter goes into its input box, in place of the sentence.
#pragma once

class QKeyEvent;
class TfMain;

// `typed`: a key press that the word-by-word page's controls left unused (its button ignores
// letters; its page view hands back the keys the page does not use). True when it was taken: a
// key that types a character, without Ctrl, Alt or Meta, which then reached the input box.
bool f_word_page_key(TfMain& f, const QKeyEvent& typed);
