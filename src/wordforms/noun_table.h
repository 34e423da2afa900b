// The declension table of a noun or pronoun: six case rows by singular and plural.
#pragma once

#include <QString>

class TfMain;

// The page of the stored forms of headword `mid`, each written with the capital mask. Sizes
// the word-forms window for it; neither saves nor shows the page.
QString f_henka_noun(TfMain& f, int mid, int mask);
