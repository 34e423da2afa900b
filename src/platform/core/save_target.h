// The file a Save chosen by the user writes, judged before a byte is written: the chosen name with
// its links followed to the end (a chain, a dangling one, one to a folder), and the folder that
// holds what they lead to, known by device and inode from then on. A target that is the
// installation folder or lies in it or below it, however it is reached, is the program's own and
// is refused. The write goes into the folder held open: a new file beside the target, synced, then
// renamed over the target's name. So the rename replaces whatever the name holds then, a link
// swapped in after the judgement included, and never writes through one.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class SaveTarget {
 public:
  enum class Verdict {
    Writable,      // write() may replace or make the file
    Installation,  // the file is the installation folder's, or the folder itself: refused
    Unusable,      // its folder cannot be opened, or the links do not end: write() fails
  };

  // Judges `chosen` against the installation folder `installation`, both absolute paths.
  SaveTarget(const QString& chosen, const QString& installation);
  ~SaveTarget();
  SaveTarget(const SaveTarget&) = delete;
  SaveTarget& operator=(const SaveTarget&) = delete;

  Verdict verdict() const { return verdict_; }
  // The path the user chose.
  const QString& chosen() const { return chosen_; }
  // The file written or replaced: `chosen` with its links followed.
  const QString& written() const { return written_; }
  // `chosen` itself is a link.
  bool through_link() const { return through_link_; }

  // Writes `bytes` as the whole file (an existing file keeps its mode), counted as one write, one
  // flush and one rename by the file layer's hooks (file_hooks.h). False, the target as it was,
  // on any failure and unless Writable.
  bool write(const QByteArray& bytes);

 private:
  void s_judge(const QString& installation);

  Verdict verdict_ = Verdict::Unusable;
  QString chosen_;
  QString written_;
  bool through_link_ = false;
  int folder_fd_ = -1;
  QByteArray name_;  // the target's name in the folder
};

}  // namespace platform
