// Text lists as the program stores them: UTF-8 with a byte-order mark and CR LF after every
// line, or the system code page (CP932). Reading accepts CR, LF or CR LF and a file with or
// without the byte-order mark; a line break at the end adds no empty line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

enum class TextEncoding { Utf8, CodePage };

// nullopt when the file cannot be opened or read.
std::optional<QStringList> read_lines(const QString& path, TextEncoding encoding);

enum class FileRead { Read, Missing, Failed };

struct FileBytes {
  FileRead state = FileRead::Missing;
  QByteArray bytes;  // the whole file when Read, else empty
};

// Reads a whole file. Missing only when nothing exists at `path`; a folder, a file that cannot
// be opened and a failed read are Failed.
FileBytes read_bytes(const QString& path);

// The text of a line file. A leading UTF-8 byte-order mark makes it UTF-8 (the mark dropped).
// Without one, `prefer_utf8` takes bytes that are valid UTF-8 as UTF-8 and anything else as the
// code page. Invalid sequences become U+FFFD where they stand, so a damaged line spoils no other.
QString decode_line_text(const QByteArray& bytes, bool prefer_utf8);

// The lines of a line file in the encoding decode_line_text reads it in, leaving out every line
// that holds a sequence invalid in that encoding: for a list written back whole, where such a
// line would come back as replacement characters in place of what the user had.
QStringList decode_readable_lines(const QByteArray& bytes, bool prefer_utf8);

// Writes every line followed by CR LF (UTF-8 files begin with EF BB BF), through a temporary
// file that replaces `path` only when everything was written. False on any failure.
bool write_lines(const QString& path, const QStringList& lines, TextEncoding encoding);

// As write_lines, for bytes already encoded.
bool write_bytes(const QString& path, const QByteArray& bytes);

// As write_lines, for scratch files rebuilt on every use (the page files), through the file's
// folder as write_lines_together: the temporary file replaces `path` without a sync, so after a crash the file may hold the old text or nothing,
// never a mix. False on any failure, with `path` as it was.
bool write_scratch_lines(const QString& path, const QStringList& lines, TextEncoding encoding);

struct LinesToWrite {
  QString path;
  QStringList lines;
};

// Files that must agree line for line. Each list is written to a temporary file beside its path
// and flushed to disk; only when all are complete do they replace their files, in order. Every
// step goes through the files' folders, opened before the first as platform::f_folder_open opens
// them (in the locked folder, from its own descriptor), never by path. When a
// replacement fails, the files already replaced get their old contents back (a file that did not
// exist is removed again). Empty on success, else the path that failed, every file as it was.
QString write_lines_together(const std::vector<LinesToWrite>& files, TextEncoding encoding);

// Removes what rewrites of files in `folder` leave when a run is killed part-way, known by the
// program's own mark in their names: "<name>.nelvo-rewrite-XXXXXX" (the new text, not yet in
// place) and "<name>.nelvo-rewrite-XXXXXX.old" (a second name of the old file), XXXXXX being six
// ASCII letters. Every other name stays, a copy the user keeps as "<name>.backup" as much as an
// unmarked leftover of an earlier release, which cannot be told from one. Only regular files go,
// nothing is followed through a link, and no other file of the folder is touched. A leftover that
// cannot be removed stays for the next call. Meant for start-up, when no rewrite of this run is
// under way. The folder is reached as platform::f_folder_open reaches it.
void s_rewrite_leftovers_drop(const QString& folder);

// Splits text at CR LF, CR or LF; a break at the very end adds no empty line.
QStringList split_lines(const QString& text);

// The system code page (CP932) in both directions. Characters it lacks become "?". Reading, every
// byte or sequence it cannot read, and a lead byte cut off at the end, becomes U+FFFD; text it can
// read comes back unchanged.
QByteArray to_code_page(const QString& text);
QString from_code_page(const QByteArray& bytes);

}  // namespace platform
