// The registration as the import drives it: a check of the form's pair that writes nothing, and
// the registration itself.
#pragma once

#include <QString>

#include "userdic/pair_checks.h"

class TfMain;

// Files the pair of the form in the current dictionary without questions, its checks run once.
// Returns why the registration refused it (every check of the registration, in the words it shows
// a user; shown to nobody), empty when the checks took it; `filed` is false also when a write
// failed. The pair's descriptions are `descriptions`, not the memos'.
QString f_entry_file(TfMain& f, const PairDescriptions& descriptions, bool& filed);
