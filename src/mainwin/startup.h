// Start-up of the main window: from the fixed members to the working state, or the
// not-installed state when the settings name no installation folder.
#pragma once

class TfMain;

// Shows the working tabs and menus, resets the hit counter and selects the search page.
void s_main_pages(TfMain& f);

// Shows the not-installed page: one message, one "OK" button that closes the window.
void s_not_installed_show(TfMain& f);

// Sets the folder members, built from the installation folder.
void s_folders_set(TfMain& f);
