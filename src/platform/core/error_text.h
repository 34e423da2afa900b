// The system's reason for a failed file access, in the interface's two languages.
#pragma once

#include <QString>

namespace platform {

// The C library's English sentence for `error` ("Input/output error"), whatever the locale.
QString f_error_text_en(int error);

// A Japanese sentence for the errors a file access commonly meets; for any other error, its
// number ("エラー番号 116"), never the C library's English.
QString f_error_text_jp(int error);

}  // namespace platform
