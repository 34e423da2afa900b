// Reading the files an update finds in place: the installed program and module, and what earlier
// runs left beside them. A pipe, a device or a socket under such a name would block a read for
// good, or answer another's; they are told apart before anything is read, and never read.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <optional>

enum class TFileKind {
  Absent,   // nothing under the name, or a link that leads nowhere
  Regular,  // a regular file, directly or through links
  Other,    // a folder, a pipe, a device, a socket
};

// One look at the entry `path`: whether something stands under the name, and what it leads to.
// Nothing else is told where a look failed otherwise than with "not there": the run stops, naming
// the file with the system's reason, rather than take it for absent. Every look the run takes at a
// name of the release or the installation is one of these, which a test may fail (file_step_hook.h).
struct TEntryLook {
  int error = 0;                       // the system's error of a look that failed, else 0
  bool there = false;                  // an entry stands under the name (a link that leads nowhere too)
  TFileKind kind = TFileKind::Absent;  // what it leads to, links followed
  struct stat st {};                   // of what it leads to, where that is there
};
TEntryLook f_entry_look(const QByteArray& path);

// The run's one look at each name it reads: the installed program and module, and the release's
// nelvo.new and libnelvo_pageview.so.new. Its refusals, the digests and the copies all go by these.
struct TPairLooks {
  TEntryLook program;
  TEntryLook module;
  TEntryLook release_program;
  TEntryLook release_module;
};
TPairLooks f_pair_looks(const QByteArray& install_dir, const QByteArray& update_dir);

// Whether the two looks are at one file (a hard link, or a link to the other).
bool f_same_file(const TEntryLook& a, const TEntryLook& b);

// The SHA-256 of the regular file `path`, as 64 lower-case hexadecimal digits, or why there is none.
struct TFileDigest {
  std::optional<QByteArray> digest;  // nothing when the file is absent, not a regular file or cannot be read
  // The system's error of a look at it, or of an open or read of a regular file, that failed.
  int error = 0;
  bool there = false;  // an entry stands under the name
};
// Of `path` as `look` found it: a regular file is read, opened without blocking; nothing else is
// opened.
TFileDigest f_file_digest_read(const QByteArray& path, const TEntryLook& look);

// The digest of `path`, looked at afresh (a leftover of an earlier run).
std::optional<QByteArray> f_file_digest(const QByteArray& path);

// The digest that stands for a file that is not there.
inline const QByteArray c_no_file_digest = "-";

// The digests of the installed program and module as `looks` found them (c_no_file_digest for no
// file; nothing for one that cannot be read, with the system's error where a look, open or read
// failed). Read once a run: each file is large, and nothing else changes it while the run holds
// its lock.
struct TInstalledDigests {
  std::optional<QByteArray> program;
  std::optional<QByteArray> module;
  int program_error = 0;
  int module_error = 0;
};
TInstalledDigests f_installed_digests(const QByteArray& install_dir, const TPairLooks& looks);

// The system's answer to whether this process may read `path` (links followed): 0, or its error.
int f_read_refusal(const QByteArray& path);
