#include "file_step_hook.h"

platform::PlaceGate g_file_step_hook;
