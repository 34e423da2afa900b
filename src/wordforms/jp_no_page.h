// The page of a Japanese noun used with the particle の: its written form and a note, no table.
#pragma once

#include <QString>

class TfMain;

// The page of the current Japanese entry. Hides b_saisho and sizes the word-forms window;
// neither saves nor shows the page.
QString f_henka_jp_no(TfMain& f);
