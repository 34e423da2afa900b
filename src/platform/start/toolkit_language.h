// The toolkit's own texts (the buttons of its message boxes, its file dialogs) in the interface
// language. They come from the toolkit's translation files where the system has them installed;
// without them those texts stay English. QtCore only, so that the updater shares it.
#pragma once

namespace platform {

// Puts the toolkit's Japanese texts in use, or back to English, in the running application;
// whether the Japanese texts are in use afterwards (false when asked for English, when no
// application runs yet, or when the translation is not installed).
bool s_toolkit_japanese(bool japanese);

}  // namespace platform
