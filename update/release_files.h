// The names of the files an update places: the installed ones in the installation folder, and the
// release's new copies in the update folder, which lies beside them.
#pragma once

#include <QByteArray>

// The installed main executable.
inline const QByteArray c_main_program = "nelvo";
// The new main executable in the update folder.
inline const QByteArray c_new_main_program = "nelvo.new";
// The page-view module the main program loads, and its new release beside it: a release whose
// module changed brings both, and the two must be placed together.
inline const QByteArray c_page_module = "libnelvo_pageview.so";
inline const QByteArray c_new_page_module = "libnelvo_pageview.so.new";
