// Connects the main window's search-page and history-page controls to their handlers.
#pragma once

class TfMain;

// Called once by the main window's constructor, after its controls exist.
void s_lookup_connect(TfMain& f);
