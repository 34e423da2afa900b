// The settings as a first run finds them: every stored value at its default.
#pragma once

class TfMain;

void s_settings_defaults(TfMain& f);
