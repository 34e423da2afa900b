// The registration as the import drives it: a check of the form's pair that writes nothing, and
// the registration itself.
#pragma once

#include <QString>

class TfMain;

// Why the registration would refuse the pair of the form (every check of the registration, in
// the words it shows a user); empty when it takes it. Shows nothing and writes nothing.
QString f_entry_refusal(TfMain& f);

// Files the pair of the form in the current dictionary without questions. False when the
// registration refused it or failed.
bool f_entry_register(TfMain& f);
