// The user name that owns new user dictionaries; asked for once when none is set.
#pragma once

class TfMain;

// True when a user name is set, asking for one first when it is empty; false when the answer is
// empty. Blanks and control characters around the answer go; it keeps at most 99 characters.
bool s_user_name_chk(TfMain& f);
