#include "platform/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>

#include "platform/core/counted_gate.h"
#include "platform/core/file_hooks.h"
#include "platform/core/locked_folder.h"
#include "platform/place/file_kept.h"
#include "platform/place/file_place.h"

namespace platform {

namespace {

constexpr char kCodePage[] = "CP932";
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QChar kReplacement(0xFFFD);
// The program's own mark in the names of a rewrite's temporary files, a word no one names a copy
// with, so that start-up can remove what a killed rewrite left and nothing of the user's. Its
// random part has always been letters only.
const PlaceMark kRewritePlaceMark{".nelvo-rewrite-", false};
// Attempts at a free temporary name for a scratch file; another file under a random name is rare.
constexpr int kScratchNameTries = 100;
constexpr mode_t kScratchMode = 0644;

// Only the file's own mark is dropped, by the caller; a U+FEFF after it belongs to the text.
constexpr auto kKeepMarks = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QByteArray f_encode_lines(const QStringList& lines, TextEncoding encoding) {
  QByteArray bytes;
  if (encoding == TextEncoding::Utf8) {
    bytes = kUtf8Bom;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  } else {
    for (const QString& line : lines) bytes += to_code_page(line) + "\r\n";
  }
  return bytes;
}

QString f_failed(const QString& path, int error) {
  s_report_change_failed(path, error > 0 ? error : 0);
  return path;
}

// A leading byte-order mark makes a line file UTF-8; without one, valid UTF-8 is UTF-8 when
// `prefer_utf8` is set, and anything else the code page.
bool f_line_file_utf8(const QByteArray& bytes, bool prefer_utf8) {
  if (bytes.startsWith(kUtf8Bom)) return true;
  if (!prefer_utf8) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder reports errors only once its result has been made.
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

QByteArray f_without_bom(const QByteArray& bytes) {
  return bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
}

QString f_utf8_text(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, kKeepMarks);
  return decoder.decode(bytes);
}

// CP932: a lead byte begins a two-byte character whose trail byte is 40-7E or 80-FC; every other
// byte stands alone.
bool f_code_page_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool f_code_page_trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

struct CodePageText {
  QString text;
  bool damaged = false;  // some byte could not be read and stands as U+FFFD
};

// The converter puts U+001A, a character of the text, in place of a byte it cannot read and drops
// a lead byte at the very end; so a text it cannot read whole is read again a character at a
// time (a converter keeps its error once set, so each character gets a fresh one).
CodePageText f_code_page_text(const QByteArray& bytes) {
  QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
  QString text = decoder(bytes);
  if (!decoder.hasError()) return {text, false};
  text.clear();
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    qsizetype len = 1;
    if (f_code_page_lead(static_cast<unsigned char>(bytes[i]))) {
      if (i + 1 == n || !f_code_page_trail(static_cast<unsigned char>(bytes[i + 1]))) {
        // A lead byte cut off: the byte after it is read on its own.
        text += kReplacement;
        ++i;
        continue;
      }
      len = 2;
    }
    QStringDecoder one_decoder(kCodePage, QStringConverter::Flag::Stateless);
    const QString one = one_decoder(bytes.mid(i, len));
    text += one_decoder.hasError() || one.isEmpty() ? QString(kReplacement) : one;
    i += len;
  }
  return {text, true};
}

}  // namespace

void s_rewrite_leftovers_drop(const QString& folder) {
  const FolderFd fd = f_folder_open(folder);
  if (fd.ok()) s_marked_leftovers_drop(fd.get(), kRewritePlaceMark, {});
}

QStringList split_lines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QByteArray to_code_page(const QString& text) {
  QStringEncoder encoder(kCodePage);
  QByteArray bytes = encoder(text);
  if (!encoder.hasError()) return bytes;
  // The converter's own substitute is a two-byte code; the program expects "?" per character.
  // A converter keeps its error once set, so each character gets a fresh one.
  bytes.clear();
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    QStringEncoder one_encoder(kCodePage);
    const QByteArray one = one_encoder(text.mid(i, len));
    bytes += one_encoder.hasError() ? QByteArray("?") : one;
    i += len;
  }
  return bytes;
}

QString from_code_page(const QByteArray& bytes) { return f_code_page_text(bytes).text; }

std::optional<QStringList> read_lines(const QString& path, TextEncoding encoding) {
  FileBytes file = read_bytes(path);
  if (file.state != FileRead::Read) return std::nullopt;
  if (encoding == TextEncoding::CodePage) return split_lines(from_code_page(file.bytes));
  return split_lines(f_utf8_text(f_without_bom(file.bytes)));
}

FileBytes read_bytes(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return {FileRead::Missing, {}};
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) return {FileRead::Failed, {}};
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return {FileRead::Failed, {}};
  return {FileRead::Read, bytes};
}

QString decode_line_text(const QByteArray& bytes, bool prefer_utf8) {
  if (f_line_file_utf8(bytes, prefer_utf8)) return f_utf8_text(f_without_bom(bytes));
  return from_code_page(bytes);
}

QStringList decode_readable_lines(const QByteArray& bytes, bool prefer_utf8) {
  const bool utf8 = f_line_file_utf8(bytes, prefer_utf8);
  const QByteArray body = f_without_bom(bytes);
  QStringList lines;
  // CR and LF are never part of a multi-byte character in UTF-8 or in the code page, so the
  // bytes can be cut into lines before they are decoded.
  qsizetype start = 0;
  const qsizetype n = body.size();
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && body[i] != '\r' && body[i] != '\n') continue;
    if (i == n && start == n) break;
    const QByteArray line = body.mid(start, i - start);
    if (utf8) {
      QStringDecoder decoder(QStringDecoder::Utf8, kKeepMarks);
      const QString text = decoder.decode(line);
      if (!decoder.hasError()) lines.append(text);
    } else {
      const CodePageText text = f_code_page_text(line);
      if (!text.damaged) lines.append(text.text);
    }
    if (i < n && body[i] == '\r' && i + 1 < n && body[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

namespace {

struct BytesToWrite {
  QString path;
  QByteArray bytes;
};

// The rewrite behind write_lines_together, for bytes already encoded. Every step goes through
// the files' folders, opened once before the first: a folder replaced meanwhile gets nothing.
QString f_write_together(const std::vector<BytesToWrite>& files) {
  for (const BytesToWrite& file : files)
    if (!f_announce_change(file.path)) return file.path;
  // Each folder is opened once, so that the placing syncs it once.
  std::vector<QString> folder_paths;
  std::vector<FolderFd> folders;
  std::vector<StagedFile> targets;
  for (const BytesToWrite& file : files) {
    const QFileInfo info(file.path);
    auto known = std::find(folder_paths.begin(), folder_paths.end(), info.path());
    if (known == folder_paths.end()) {
      folders.push_back(f_folder_open(info.path()));
      if (!folders.back().ok()) return f_failed(file.path, folders.back().error());
      folder_paths.push_back(info.path());
      known = folder_paths.end() - 1;
    }
    targets.push_back({{}, QFile::encodeName(info.fileName()), folders[known - folder_paths.begin()].get()});
  }
  std::vector<StagedFile> staged;
  const auto failed = [&staged, &files](std::size_t i, int error) {
    for (const StagedFile& s : staged) ::unlinkat(s.folder, s.temp.constData(), 0);
    return f_failed(files[i].path, error);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const StagedFile& target = targets[i];
    const QByteArray& bytes = files[i].bytes;
    // The new file has the rights of the one it replaces, as a Save's has.
    const KeptFrom old = f_kept_from(target.folder, target.target);
    if (old.fd.error() != 0) return failed(i, old.fd.error());
    NewFile new_file{target.target,
                     f_kept_create_mode(old),
                     0,
                     [&bytes](int fd) {
                       return f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
                     },
                     std::nullopt,
                     target.folder};
    new_file.keeps = &old;
    const Staged temp = f_file_stage(new_file, kRewritePlaceMark, f_counted_step);
    if (temp.temp.isEmpty()) return failed(i, temp.error);
    staged.push_back({temp.temp, target.target, target.folder});
  }
  const PlaceOutcome outcome = s_files_place(staged, f_counted_step);
  return outcome.placed ? QString() : f_failed(files[outcome.failed].path, outcome.error);
}

}  // namespace

bool write_lines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  return write_lines_together({{path, lines}}, encoding).isEmpty();
}

QString write_lines_together(const std::vector<LinesToWrite>& files, TextEncoding encoding) {
  std::vector<BytesToWrite> encoded;
  for (const LinesToWrite& file : files) {
    s_memory_growth();
    encoded.push_back({file.path, f_encode_lines(file.lines, encoding)});
  }
  return f_write_together(encoded);
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
  return f_write_together({{path, bytes}}).isEmpty();
}

bool write_scratch_lines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  const QByteArray bytes = f_encode_lines(lines, encoding);
  const FolderFile place = f_folder_file(path);
  if (!place.folder.ok()) return false;
  const int folder = place.folder.get();
  int fd = -1;
  QByteArray temp;
  for (int i = 0; i < kScratchNameTries && fd < 0; ++i) {
    temp = f_marked_temp_name(place.name, kRewritePlaceMark);
    fd = ::openat(folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kScratchMode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // Readable by others as a file written in place would be, whatever the umask.
  bool ok = ::fchmod(fd, kScratchMode) == 0 &&
            f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (::close(fd) != 0) ok = false;
  ok = ok && ::renameat(folder, temp.constData(), folder, place.name.constData()) == 0;
  if (!ok) ::unlinkat(folder, temp.constData(), 0);
  return ok;
}

}  // namespace platform
