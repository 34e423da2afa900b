// The stored settings: read once at start-up into the settings page's controls and a few
// members, written back once at shut-down. Reading a radio button or check box runs its click
// handler when its state changes, as a click would, so the reading order matters.
#pragma once

#include <QString>

class TfMain;

namespace platform {
class Registry;
}

// Reads the 48 settings in their fixed order; an absent value or one that is not a number
// reads as its default.
void s_settings_load(TfMain& f, const platform::Registry& reg);

// The installation folder as the settings name it (INSTALLDIR of "2.0"); empty when nelvo is
// not installed. Only read: neither program writes it.
QString f_install_dir(const platform::Registry& reg);

// Writes every setting but the tutor window's size, which its close handler updates first.
void s_settings_save(TfMain& f, platform::Registry& reg);
// Writes the tutor window's size from lTutorHeight and lTutorWidth.
void s_tutor_size_save(TfMain& f, platform::Registry& reg);
