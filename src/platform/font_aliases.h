// The fonts that pages and controls name (Arial, MS Gothic, ...) are not found on Linux. A
// fontconfig file shipped beside the program maps each to the closest installed face; the page
// view's engine and Qt both read fonts through fontconfig, so one file serves both.
#pragma once

class QWidget;

namespace platform {

// The name of the alias file beside the program.
inline constexpr char kFontAliasFile[] = "nelvo-fonts.conf";

// Points FONTCONFIG_FILE at the alias file beside the running program, unless the variable is
// set already or the file is missing. Must run before the application object is made, since
// fontconfig reads its configuration once, and the engine's helper processes inherit it.
void use_font_aliases();

// Makes the windows' design font, Tahoma of 11 pixels (mapped to Liberation Sans), the
// application's default, so that controls and captions have the widths the layouts were
// designed for. Call after the application object is made.
void use_form_font();

// Loads every font the widgets under `root` use, with the fallbacks their Russian and Japanese
// text needs, so that the first page of text they show does not wait for font matching. Run it
// when the program is idle.
void s_fonts_warm_up(QWidget* root);

}  // namespace platform
