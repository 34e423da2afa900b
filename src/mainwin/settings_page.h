// The settings page's own behaviour while the program runs: the touch-pad fonts and the display
// scale. The click handlers are TfMain members.
#pragma once

class TfMain;

// Applies the touch-pad option (rbTouchPad1) to the main window's fonts.
void s_touch_fonts(TfMain& f);

// The display scale chosen on the settings page: 1.25, 1.5 or 1.0.
double f_disp_scale(const TfMain& f);
