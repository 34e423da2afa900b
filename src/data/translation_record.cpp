/*
 * Reads one translation record at a given address, field by field and big-endian, then decodes its
 * two-byte text. The result is written to `out` only after the file's failure flag shows that
 * every read succeeded.
 */
#include "data/translation_record.h"

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "data/text_code.h"

#include <QByteArray>
#include <algorithm>
#include <utility>

namespace data {

bool f_translation_read(const MainState& m, platform::BinaryFile& file, int address, TranslationFields& out) {
  file.clear_failure();
  // Reading starts at the s_r2j field's offset inside the record rather than at the record's first
  // byte.
  if (!file.seek(std::int64_t{address} + TTranslationRec::s_r2j)) {
    file.clear_failure();
    return false;
  }
  TranslationFields r;
  r.s_r2j = f_be_read(1, file);
  r.i_mid_jp = f_be_read(4, file);
  r.i_dsc = f_be_read(4, file);
  r.n_category = f_be_read(1, file);
  if (r.n_category > 0) {
    r.category = f_be_read(1, file);
    // Only the first category byte is kept; the other n_category - 1 bytes are skipped.
    file.skip(r.n_category - 1);
  }
  const int length = f_be_read(1, file);
  r.codes = QByteArray(2 * std::max(0, length), '\0');
  if (length > 0) file.read(r.codes.data(), static_cast<std::size_t>(r.codes.size()));
  if (file.failed()) {
    file.clear_failure();
    return false;
  }
  // length counts characters of two bytes each, which is how kind 22 decodes them.
  r.text = f_text_decode(m, length, r.codes, kKindJpText);
  out = std::move(r);
  return true;
}

}  // namespace data
