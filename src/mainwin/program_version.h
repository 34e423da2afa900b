// The program's own version text, e.g. "2.09.051": the release the build names (NELVO_RELEASE),
// shown by the About box and used as the exchange files' version when no installer wrote one.
#pragma once

#include <QString>

QString f_program_version();
