// The hard links and renames of the updater's file changes, with a way in for tests: a file
// system without hard links, a failing rename or a process killed at a given step can only be
// shown by stepping in here. The hook is empty in the program.
#pragma once

#include <QByteArray>
#include <functional>

enum class TFileStep { link, rename };

// Called before each step with the path that the step makes or replaces. Returning an error
// number fails the step with it, as the system would; 0 lets the step run.
extern std::function<int(TFileStep step, const QByteArray& path)> g_file_step_hook;

// A second hard link `to` of `from`, of the symbolic link itself when `from` is one. False, with
// errno set, when it was not made.
bool s_hard_link(const QByteArray& from, const QByteArray& to);

// rename(2); false, with errno set, when it failed.
bool s_file_rename(const QByteArray& from, const QByteArray& to);
