// The menu bar from the keyboard as desktop programs have it. The toolkit already moves through
// the bar with the arrow keys once a menu is open, and a lone Alt already hands the bar the
// keyboard; what it lacks is F10, and any mark of where a lone Alt left the keyboard (its own
// style marks a bar item only while its menu is open), so letters typed then went nowhere seen.
#pragma once

class QMainWindow;

// F10 opens the window's first menu, when it is enabled, with its first item marked; and while
// the bar holds the keyboard its current item is drawn as an open one.
void s_menu_bar_keys(QMainWindow& window);
