/*
 * Defines storage for both test hooks, default-constructed until a test assigns them.
 */
#include "file_step_hook.h"

platform::PlaceGate g_file_step_hook;

std::function<int(const QByteArray& path)> g_file_look_hook;
