// Connects the user-dictionary pages' controls to their handlers.
#pragma once

class TfMain;

// Called once by the main window's constructor, after its controls exist.
void s_userdic_connect(TfMain& f);
