// The short table of a Japanese verb: five basic forms, written and read, under Russian
// headings, with the note that names the verb's group.
#pragma once

#include <QString>

class TfMain;

// The page of the current Japanese entry. Sizes the word-forms window; neither saves nor shows
// the page.
QString f_henka_jp_verb(TfMain& f);
