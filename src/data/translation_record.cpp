#include "data/translation_record.h"

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "data/text_code.h"

#include <QByteArray>
#include <algorithm>

namespace data {

bool f_translation_read(const MainState& m, platform::BinaryFile& file, int address, TranslationFields& out) {
  file.clear_failure();
  if (!file.seek(address + TTranslationRec::i_mid_jp)) {
    file.clear_failure();
    return false;
  }
  const int i_mid_jp = f_be_read(4, file);
  const int i_dsc = f_be_read(4, file);
  const int categories = f_be_read(1, file);
  if (categories > 0) file.skip(categories);
  const int length = f_be_read(1, file);
  QByteArray codes(2 * std::max(0, length), '\0');
  if (length > 0) file.read(codes.data(), static_cast<std::size_t>(codes.size()));
  if (file.failed()) {
    file.clear_failure();
    return false;
  }
  out = {i_mid_jp, i_dsc, f_text_decode(m, length, codes, kKindJpText)};
  return true;
}

}  // namespace data
