// The conjugation page of a Russian verb: present, past, imperative, participle and gerund
// tables of its stored forms.
#pragma once

#include <QString>

class TfMain;

// The page of headword `mid`. Enables each participle button of the word-forms window when
// that participle's masculine nominative is stored (first variant), and sizes the window.
// Neither saves nor shows the page.
QString f_henka_verb(TfMain& f, int mid, int mask);
