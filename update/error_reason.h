// The system's reason for a failure, as the window adds it after a text that names a file.
#pragma once

#include <QString>

// "（<the system's text for error>）".
QString f_reason(int error);
