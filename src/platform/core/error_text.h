// The system's reason for a failed file access, for messages in Japanese: the English text
// comes from the C library (strerror), which has no Japanese of its own.
#pragma once

#include <QString>

namespace platform {

// A Japanese sentence for the errors a file access commonly meets; for any other error, its
// number ("エラー番号 116"), never the C library's English.
QString f_error_text_jp(int error);

}  // namespace platform
