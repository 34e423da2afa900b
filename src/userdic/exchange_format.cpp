/*
 * Writes and reads the exchange file's header and directory, and sizes group records inside the
 * file. The header is a length byte and UTF-16LE name, the same for the owner, then stamp, version
 * and identity in fixed widths and an edit-lock byte. f_exchange_header_read walks that layout
 * with a moving position and leaves its end in size, where f_exchange_dir_read then takes 18
 * big-endian offsets. Every read passes an end bound to ExchangeReader, so a length that would run
 * past it gives -1 or false instead of bytes.
 */
#include "userdic/exchange_format.h"

#include <algorithm>

#include "mainwin/program_version.h"
#include "platform/core/registry.h"
#include "userdic/exchange_reader.h"

namespace {

// Low byte first for each code unit: "A" gives 41 00.
void s_utf16_append(QByteArray& out, const QString& text) {
  for (QChar c : text) {
    out.append(static_cast<char>(c.unicode() & 0xFF));
    out.append(static_cast<char>(c.unicode() >> 8));
  }
}

// Cut first, then padded with blanks, so the result is exactly width units.
QString f_fixed(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

// `units` UTF-16LE code units at `pos`; false when they do not fit.
bool f_utf16_read(ExchangeReader& file, qint64& pos, int units, QString& text) {
  QByteArray bytes;
  if (!file.f_bytes_at(pos, 2 * qint64(units), bytes)) return false;
  text.resize(units);
  for (int i = 0; i < units; ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
  }
  // pos moves only when all the bytes were there.
  pos += 2 * qint64(units);
  return true;
}

}  // namespace

QString f_ver_stamp_of(const QString& version) {
  // "2.09.051" gives "2" + "09" + "051" = "209051"; a text with an "i" takes its last three from
  // one character later.
  const int tail = version.contains(u'i') ? 6 : 5;
  return version.mid(0, 1) + version.mid(2, 2) + version.mid(tail, 3);
}

bool f_ver_stamp_whole(const QString& stamp) {
  return stamp.size() == 6 &&
         std::all_of(stamp.begin(), stamp.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString f_ver_stamp() {
  const platform::Registry reg;
  const QString installed = f_ver_stamp_of(reg.read_text("2.0", "VERSION", QString()));
  // Without an installer's VERSION, or with one of no version's shape ("1.0"), the program still
  // writes and reads its own files: such a stamp would be padded with blanks in the files it
  // writes, which then read as the provisional version, newer than the stamp itself.
  return f_ver_stamp_whole(installed) ? installed : f_ver_stamp_of(f_program_version());
}

QByteArray f_exchange_header(const QString& name, const QString& owner, const QString& stamp,
                             const QString& version, const QString& identity, int lock) {
  const QString n = name.left(255);
  const QString o = owner.left(99);
  QByteArray out;
  // Length bytes count code units, not bytes: a 4-unit name and a 3-unit owner make a header of 9
  // + 7 + 28 + 12 + 78 + 1 = 135 bytes.
  out.append(static_cast<char>(n.size()));
  s_utf16_append(out, n);
  out.append(static_cast<char>(o.size()));
  s_utf16_append(out, o);
  s_utf16_append(out, f_fixed(stamp, 14));
  s_utf16_append(out, f_fixed(version, 6));
  s_utf16_append(out, f_fixed(identity, 39));
  out.append(static_cast<char>(lock));
  return out;
}

bool f_exchange_header_read(ExchangeReader& file, ExchangeHeader& header) {
  qint64 pos = 0;
  // pos++ reads the length byte and steps past it; -1 means the file ended there.
  const qint64 name_len = file.f_be_at(pos++, 1, file.size());
  if (name_len < 0 || !f_utf16_read(file, pos, static_cast<int>(name_len), header.name)) return false;
  const qint64 owner_len = file.f_be_at(pos++, 1, file.size());
  if (owner_len < 0 || !f_utf16_read(file, pos, static_cast<int>(owner_len), header.owner)) return false;
  if (!f_utf16_read(file, pos, 14, header.stamp) || !f_utf16_read(file, pos, 6, header.version) ||
      !f_utf16_read(file, pos, 39, header.identity))
    return false;
  const qint64 lock = file.f_be_at(pos++, 1, file.size());
  if (lock < 0) return false;
  header.lock = static_cast<int>(lock);
  // pos now stands after the lock byte, where the directory starts.
  header.size = static_cast<int>(pos);
  return true;
}

bool f_exchange_dir_read(ExchangeReader& file, qint64 pos, ExchangeDir& dir) {
  for (int i = 0; i < 18; ++i) {
    dir[i] = file.f_be_at(pos + 4 * i, 4, file.size());
    if (dir[i] < 0) return false;
  }
  return true;
}

qint64 f_be_at(const QByteArray& bytes, qint64 pos, int width, qint64 end) {
  // The bound is the smaller of end and the array's size: pos 10 with width 4 needs at least 14
  // bytes.
  if (pos < 0 || pos + width > std::min<qint64>(end, bytes.size())) return -1;
  qint64 v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[pos + i]);
  return v;
}

qint64 f_exchange_rec_size(ExchangeReader& file, qint64 pos, qint64 end, const ExchangeGroup& group) {
  qint64 size = -1;
  switch (group.rec) {
    case ExchangeRec::Fixed:
      size = group.fixed_width;
      break;
    case ExchangeRec::Translation: {
      // i_mid, s_r2j, i_mid_jp, i_dsc, then n_category and its subject bytes, len_tan and the text.
      const qint64 n_category = file.f_be_at(pos + 13, 1, end);
      const qint64 len_tan = n_category < 0 ? -1 : file.f_be_at(pos + 14 + n_category, 1, end);
      // n_category 2 and len_tan 4 give 15 + 2 + 8 = 25 bytes.
      if (len_tan >= 0) size = 15 + n_category + 2 * len_tan;
      break;
    }
    case ExchangeRec::Description: {
      const qint64 n = file.f_be_at(pos + 1, 2, end);
      if (n >= 0) size = 3 + 2 * n;
      break;
    }
    case ExchangeRec::Text2:
    case ExchangeRec::Text1: {
      const qint64 n = file.f_be_at(pos, 1, end);
      if (n >= 0) size = 1 + (group.rec == ExchangeRec::Text2 ? 2 : 1) * n;
      break;
    }
  }
  // The record must end within both the block's end and the file, so a fixed record cut off at
  // either fails here.
  return size >= 0 && pos + size <= std::min<qint64>(end, file.size()) ? size : -1;
}
