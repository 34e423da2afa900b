// Builders of the main window's larger pages, each in its own file; the constructor calls them
// in page order.
#pragma once

class QBoxLayout;
class QVBoxLayout;
class QWidget;
class TfMain;

// Fills `page` with a frameless scroll area and returns the column of its content: a page taller
// than the window keeps every control at its size and scrolls.
QVBoxLayout* f_scrolled_column(QWidget* page);
// The height a memo or list needs to show `lines` lines of its text, frame included.
int f_lines_height(const QWidget* control, int lines);

// The settings page: PageControl5 with ts_set0, ts_set01 and ts_set1.
void s_settings_page_build(TfMain& f);
// Connects the settings page's click and change handlers to its controls.
void s_settings_handlers_connect(TfMain& f);

// Copies the voice radios into the main state's voice switches.
void s_voice_switches_set(TfMain& f);

// The user-dictionary pages: the registration page ts_user and the list page ts_user_list.
void s_user_pages_build(TfMain& f);
// The import's controls on the maintenance page's user-dictionary sheet: the mode radios, the
// provisional version and the memo of the chosen file.
void s_import_controls_build(TfMain& f, QBoxLayout* column);
