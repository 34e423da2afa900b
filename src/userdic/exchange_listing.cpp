/*
 * Turns an exchange file's directory and blocks into text lines for the data check memo.
 * f_exchange_listing walks the eighteen blocks in directory order, taking each group's data block
 * (even directory slot) and then its index block (odd slot). For each block it builds a Lister
 * whose Cursor starts at the block's address; the record writers read fields in file order and
 * append a label and value for each. Every writer only moves the cursor forward, so fields must be
 * read in the exact order of the record layout, and a stopped cursor drops the rest of the block.
 */
#include "userdic/exchange_listing.h"

#include "data/text_code.h"
#include "userdic/exchange_reader.h"

namespace {

const QString kBreak = QStringLiteral("\r\n");

QString f_hex(qint64 v) { return QString::number(v, 16).toUpper(); }
// Each value is written in decimal and then in hex, so 255 becomes "255(FF)".
QString f_num(qint64 v) { return QString::number(v) + u'(' + f_hex(v) + u')'; }

// Reads the file's integers in order; past the end of the file it reads nothing and stays
// stopped, so that no count or length can carry the listing beyond the bytes.
class Cursor {
 public:
  Cursor(ExchangeReader& file, qint64 pos) : file_(&file), pos_(pos) {}
  qint64 pos() const { return pos_; }
  bool ok() const { return ok_; }
  // A read that fails or falls outside the file returns 0 and stops the cursor. Callers must test
  // ok() before using the value, because 0 is also a valid field.
  qint64 take(int width) {
    const qint64 v = ok_ ? file_->f_be_at(pos_, width, file_->size()) : -1;
    if (v < 0) {
      ok_ = false;
      return 0;
    }
    pos_ += width;
    return v;
  }
  QByteArray take_bytes(qint64 n) {
    QByteArray out;
    if (!ok_ || !file_->f_bytes_at(pos_, n, out)) {
      ok_ = false;
      return QByteArray();
    }
    pos_ += n;
    return out;
  }

 private:
  ExchangeReader* file_;
  qint64 pos_;
  bool ok_ = true;
};

struct Lister {
  const data::MainState& m;
  Cursor c;
  QString out;

  // num and hex write nothing once the cursor has stopped, so a cut-off record ends mid-line
  // rather than showing a false 0.
  void num(const char* label, int width) {
    const qint64 v = c.take(width);
    if (c.ok()) out += QLatin1String(label) + f_num(v);
  }
  void hex(const char* label, int width) {
    const qint64 v = c.take(width);
    if (c.ok()) out += QLatin1String(label) + f_hex(v);
  }
  void address() { out += QStringLiteral(" address:") + f_hex(c.pos()); }
  // `count` characters of `width` bytes: each byte as " (p)XX" when `numbered`, else " XX", then
  // `gap` and the decoded text.
  void text(qint64 count, int width, bool numbered, const char* gap, int kind) {
    // All count*width bytes are taken in one read (len 3 at width 2 is 6 bytes), so a length that
    // runs past the file's end lists none of the text.
    const QByteArray bytes = c.take_bytes(count * width);
    if (!c.ok()) return;
    for (int p = 0; p < bytes.size(); ++p) {
      out += numbered ? QStringLiteral(" (") + f_hex(p) + u')' : QStringLiteral(" ");
      out += f_hex(static_cast<unsigned char>(bytes[p]));
    }
    out += QLatin1String(gap) + data::f_text_decode(m, static_cast<int>(count), bytes, kind);
  }

  // r is the 1-based record number, and only this group shows it. Its layout is the one
  // s_exchange_replay reads at fixed offsets: i_mid at +0, s_r2j at +4, i_mid_jp at +5, i_dsc at
  // +9, n_category at +13, one byte per code, len_tan, then 2 bytes per character.
  void s_d03_0(qint64 r) {
    address();
    out += QStringLiteral(" [") + f_num(r) + u']';
    num(" i_mid:", 4);
    hex(" s_r2j:", 1);
    num(" i_mid_jp:", 4);
    hex(" i_dsc:", 4);
    const qint64 n_category = c.take(1);
    if (!c.ok()) return;
    out += QStringLiteral(" n_category:") + f_hex(n_category);
    if (n_category != 0) {
      out += QStringLiteral(" code_num:");
      // The ok() test ends the loop in a cut-off file. n_category is a single byte, so there are
      // at most 255 codes.
      for (qint64 i = 0; i < n_category && c.ok(); ++i) {
        const qint64 code = c.take(1);
        if (c.ok()) out += u' ' + f_hex(code);
      }
    }
    const qint64 len_tan = c.take(1);
    if (!c.ok()) return;
    out += QStringLiteral(" len_tan:") + f_hex(len_tan) + QStringLiteral(" tan_jp_dic:");
    text(len_tan, 2, false, ": ", data::kKindJpText);
  }
  void s_d04_0() {
    address();
    hex(" lang:", 1);
    const qint64 n = c.take(2);
    if (!c.ok()) return;
    out += QStringLiteral(" (n:") + f_hex(n) + u')';
    text(n, 2, false, ": ", data::kKindJpText);
  }
  void s_d1_0() {
    address();
    num(" i_mid:", 4);
    num(" i_gen:", 4);
    hex(" c_hin:", 1);
    hex(" s_pt:", 2);
    hex(" s_pt_h:", 2);
    hex(" s_rik:", 1);
    hex(" s_rik2:", 1);
    hex(" i_hyj:", 4);
    hex(" c_live:", 1);
    hex(" keimei_ptn:", 1);
    for (const char* label :
         {" i_mid_impf:", " i_mid_pf:", " i_mid_gen:", " i_abbrev:", " i_dsc:", " i_voice:", " i_yomi:"})
      num(label, 4);
  }
  void s_d1b_0() {
    address();
    num(" i_mid_m:", 4);
    num(" c_hin:", 1);
    hex(" hyphen:", 1);
    hex(" n_main:", 1);
    num(" i_abbrev:", 4);
    num(" i_dsc:", 4);
    hex(" n_tan:", 1);
    num(" i_yomi:", 4);
    num(" i_voice:", 4);
  }
  void s_d1c_0() {
    address();
    num(" i_mid_m:", 4);
    hex(" n_ser:", 1);
    num(" i_tan:", 4);
    num(" i_mid:", 4);
    hex(" i_hyj:", 4);
    hex(" s_hen:", 2);
    hex(" s_rik:", 1);
    hex(" s_rik2:", 1);
  }
  void s_d61_0() {
    address();
    num(" i_mid_jp:", 4);
    num(" i_tan_h:", 4);
    num(" i_tan_f:", 4);
    hex(" c_hin_jp:", 1);
    hex(" s_pt_jp:", 2);
    num(" i_voice:", 4);
    // These four bytes are still taken so that the next record starts at its own first field.
    c.take_bytes(4);  // second conjugation class and the two stem cuts: not listed
  }
  void s_text_rec(int width, const char* label, const char* gap, int kind) {
    address();
    const qint64 len = c.take(1);
    if (!c.ok()) return;
    out += QStringLiteral(" len_tan:") + f_hex(len) + QLatin1String(label);
    text(len, width, true, gap, kind);
  }
  // kX8 is not named in the switch, so it falls to the default and lists as one-byte text behind a
  // length byte.
  void s_record(int g, qint64 r) {
    switch (g) {
      case kX03:
        return s_d03_0(r);
      case kX04:
        return s_d04_0();
      case kX1:
        return s_d1_0();
      case kX1b:
        return s_d1b_0();
      case kX1c:
        return s_d1c_0();
      case kX61:
        return s_d61_0();
      case kX681:
        return s_text_rec(2, " tan_jp:", ": ", data::kKindJpText);
      case kX682:
        return s_text_rec(1, " furigana:", ": ", data::kKindKanaReading);
      default:
        return s_text_rec(1, " tan:", " ", data::kKindRu);
    }
  }
  // An index entry is a 4-byte id, then one more byte for kX03 and kX1c, then the 4-byte address
  // of its record. That makes 9 bytes for those two groups and 8 bytes for the rest.
  void s_entry(int g) {
    static const char* const kIdLabels[kExchangeGroupCount] = {
        " i_mid:",    " i_dsc:",   " i_mid:",   " i_mid_m:", " i_mid_m:",
        " i_mid_jp:", " i_tan_t:", " i_tan_f:", " i_tan:"};
    num(kIdLabels[g], 4);
    if (g == kX03) hex(" s_r2j:", 1);
    if (g == kX1c) hex(" n_ser:", 1);
    hex(" address:", 4);
  }
};

}  // namespace

// dir[2g] is a group's data block and dir[2g+1] is its index block, so each line shows both. For
// example, 100 and 200 give "vgp03_0 =100(64) vgp03_1 =200(C8)".
QString f_exchange_dir_lines(const ExchangeDir& dir) {
  static const char* const kLabels[kExchangeGroupCount][2] = {
      {" b_dic_importClick: vgp03_0 =", " vgp03_1 ="}, {" b_dic_importClick: vgp04_0 =", " vgp04_1 ="},
      {" b_dic_importClick: vgp1_0  =", " vgp1_1  ="}, {" b_dic_importClick: vgp1b_0 =", " vgp1b_1 ="},
      {" b_dic_importClick: vgp1c_0 =", " vgp1c_1 ="}, {" b_dic_importClick: vgp61_0 =", " vgp61_1 ="},
      {" b_dic_importClick: vgp681_0=", " vgp681_1="}, {" b_dic_importClick: vgp682_0=", " vgp682_1="},
      {" b_dic_importClick: vgp8_0  =", " vgp8_1  ="},
  };
  QString out;
  for (int g = 0; g < kExchangeGroupCount; ++g)
    out += kBreak + QLatin1String(kLabels[g][0]) + f_num(dir[2 * g]) + QLatin1String(kLabels[g][1]) +
           f_num(dir[2 * g + 1]);
  return out;
}

QString f_exchange_listing(const data::MainState& m, ExchangeReader& file, const ExchangeDir& dir) {
  QString out;
  for (int b = 0; b < 18; ++b) {
    const int g = b / 2;
    const bool index = b % 2 == 1;
    const ExchangeGroup& group = kExchangeGroups[g];
    const QString name = QStringLiteral("d") + QLatin1String(group.name) +
                         (index ? QStringLiteral("_1") : QStringLiteral("_0"));
    // Uncounted data blocks take their count from the group's index block.
    Lister l{m, Cursor(file, index || group.counted ? dir[b] : dir[2 * g + 1]), QString()};
    const qint64 count = l.c.take(4);
    // An uncounted data block holds no count of its own, so it is listed from its own start. The
    // fresh Cursor also clears any stop left by the count's read; that stop left count at 0, so no
    // records follow.
    if (!index && !group.counted) l.c = Cursor(file, dir[b]);
    if (b > 0) out += kBreak;
    out += QStringLiteral("[") + name + QStringLiteral("] - ") + f_num(count) +
           QStringLiteral(" records  address:") + f_hex(dir[b]);
    // A count larger than the block lists on into the blocks behind it; it stops at the next
    // block's start, so that the whole listing stays about one pass over the file.
    const qint64 next = b < 17 ? dir[b + 1] : file.size();
    qint64 r = 1;
    // The first record is listed even when the cursor already stands at next. For example, a count
    // of 5 with room for only 3 records ends when record 4 would begin at next, leaving r at 4.
    for (; r <= count && l.c.ok() && (r == 1 || l.c.pos() < next); ++r) {
      l.out += kBreak;
      if (index)
        l.s_entry(g);
      else
        l.s_record(g, r);
    }
    out += l.out + kBreak + u' ' + name + QStringLiteral(" end address:") + f_hex(l.c.pos());
    // The block is marked when it did not end exactly at the next block's start, or when fewer
    // records than its count were listed (r = 4 <= 5 in the example). The last block is held only
    // to its count.
    if ((b < 17 && l.c.pos() != next) || r <= count) out += QStringLiteral(" (ERROR)");
  }
  return out;
}
