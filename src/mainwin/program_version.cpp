/*
 * Returns the release text the build defines as NELVO_RELEASE.
 */
#include "mainwin/program_version.h"

QString f_program_version() { return QStringLiteral(NELVO_RELEASE); }
