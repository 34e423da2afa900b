/*
 * Looks at the installation's and the release's entries without opening them, then hashes only
 * what proved to be a regular file. Each look goes through f_status, where a test hook may fail
 * it, first without following links and then following them, so a dangling link is told from a
 * missing name. f_pair_looks takes the four looks once; f_installed_digests reuses them, and
 * f_file_digest_read checks again with fstat what it actually opened.
 */
#include "installed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_step_hook.h"
#include "folder_path.h"
#include "platform/digest/sha256.h"
#include "platform/place/may_act.h"
#include "release_files.h"
#include "work_progress.h"

namespace {

constexpr std::size_t c_read_block = 1 << 16;

// lstat(2) or stat(2) of `path`: 0, or the system's error.
int f_status(const QByteArray& path, bool follow, struct stat& st) {
  // A nonzero hook result is returned as if the system call had failed with it, leaving st unset.
  if (g_file_look_hook)
    if (const int error = g_file_look_hook(path); error != 0) return error;
  const int got = follow ? stat(path.constData(), &st) : lstat(path.constData(), &st);
  return got == 0 ? 0 : errno;
}

// Errors of a followed look at an entry that is there which say that its links lead nowhere.
bool f_leads_nowhere(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

}  // namespace

TEntryLook f_entry_look(const QByteArray& path) {
  TEntryLook look;
  struct stat entry;
  // ENOENT on the unfollowed look means no entry: `there` stays false with no error, while any
  // other error is kept and the kind stays Absent.
  if (const int error = f_status(path, false, entry); error != 0) {
    if (error != ENOENT) look.error = error;
    return look;
  }
  look.there = true;
  if (!S_ISLNK(entry.st_mode)) {
    look.st = entry;
  } else if (const int error = f_status(path, true, look.st); error != 0) {
    // A dangling or looping link stays there but Absent with no error: a link to a deleted file
    // gives there=true, kind=Absent, error=0.
    if (!f_leads_nowhere(error)) look.error = error;
    return look;
  }
  // Folders, pipes, devices and sockets all become Other.
  look.kind = S_ISREG(look.st.st_mode) ? TFileKind::Regular : TFileKind::Other;
  return look;
}

TPairLooks f_pair_looks(const QByteArray& install_dir, const QByteArray& update_dir) {
  return {f_entry_look(f_folder_file(install_dir, c_main_program)),
          f_entry_look(f_folder_file(install_dir, c_page_module)),
          f_entry_look(f_folder_file(update_dir, c_new_main_program)),
          f_entry_look(f_folder_file(update_dir, c_new_page_module))};
}

bool f_same_file(const TEntryLook& a, const TEntryLook& b) {
  // Two Absent looks never count as one file, even though their zeroed st fields would match.
  return a.kind != TFileKind::Absent && b.kind != TFileKind::Absent && a.st.st_dev == b.st.st_dev &&
         a.st.st_ino == b.st.st_ino;
}

TFileDigest f_file_digest_read(const QByteArray& path, const TEntryLook& look) {
  // Anything not regular, a failed look included, gives no digest and passes on the look's error
  // and presence.
  if (look.kind != TFileKind::Regular) return {std::nullopt, look.error, look.there};
  // O_NONBLOCK keeps open from waiting should a pipe have taken the file's place since the look;
  // fstat then finds it, and it gives no digest and no error.
  const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, errno, true};
  struct stat st;
  TFileDigest read_digest{std::nullopt, 0, true};
  if (fstat(fd, &st) != 0) {
    read_digest.error = errno;
  } else if (S_ISREG(st.st_mode)) {
    platform::Sha256 hash;
    char buffer[c_read_block];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      // An interrupted read is retried; any other failure stops with its errno and no digest.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read_digest.error = errno;
        break;
      }
      if (n == 0) {
        // The digest is set only at end of file, so a read that fails part-way leaves none.
        read_digest.digest = hash.f_hex();
        break;
      }
      hash.add(QByteArrayView(buffer, n));
      s_work_progress_add(n);
    }
  }
  close(fd);
  return read_digest;
}

// Looked at first, so that no device is opened; checked again on what was opened.
std::optional<QByteArray> f_file_digest(const QByteArray& path) {
  // The look's error and presence are dropped; only the digest, or nothing, comes back.
  return f_file_digest_read(path, f_entry_look(path)).digest;
}

namespace {

// f_file_digest_read, with c_no_file_digest where `look` found no file.
TFileDigest f_installed_digest(const QByteArray& path, const TEntryLook& look) {
  // A link that leads nowhere is no file either.
  if (look.error == 0 && look.kind == TFileKind::Absent) return {c_no_file_digest, 0, look.there};
  // Only an Absent look without error maps to c_no_file_digest; an Absent look with an error
  // reaches f_file_digest_read, which returns no digest and that error.
  return f_file_digest_read(path, look);
}

}  // namespace

TInstalledDigests f_installed_digests(const QByteArray& install_dir, const TPairLooks& looks) {
  const TFileDigest program = f_installed_digest(f_folder_file(install_dir, c_main_program), looks.program);
  const TFileDigest module = f_installed_digest(f_folder_file(install_dir, c_page_module), looks.module);
  // The presence flags are dropped here; only digests and errors are returned.
  return {program.digest, module.digest, program.error, module.error};
}

int f_read_refusal(const QByteArray& path) {
  return platform::f_act_refused(AT_FDCWD, path.constData(), R_OK);
}
