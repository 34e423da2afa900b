// The steps of the updater's file changes, with a way in for tests: a file system without hard
// links or modes, a failing rename, a folder sync or a process killed at a given step can only be
// shown by stepping in here. The hook is empty in the program.
#pragma once

#include "platform/place/file_place.h"

using TFileStep = platform::PlaceStep;

// Called before each step with the path that the step writes, makes or renames over (for a folder
// sync, the folder). Returning an error number fails the step with it, as the system would; 0 lets
// the step run.
extern platform::PlaceGate g_file_step_hook;

// Called before each look at an entry of the release or the installation (installed_file.h) with
// its path. Returning an error number fails the look with it, as a failing disk would; 0 lets it
// run. Empty in the program.
extern std::function<int(const QByteArray& path)> g_file_look_hook;
