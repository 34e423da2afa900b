// Reading one translation record (TTranslationRec) of the translation file in a slot.
#pragma once

#include "data/main_state.h"

#include <QString>

namespace data {

struct TranslationFields {
  int i_mid_jp = 0;
  int i_dsc = 0;
  QString text;  // the Japanese translation
};

// The record at `address` of `file` (d03_0 or its user twin); false when it ends short, in which
// case the fields stay as they were and the file's failure flag is cleared for the next read.
bool f_translation_read(const MainState& m, platform::BinaryFile& file, int address, TranslationFields& out);

}  // namespace data
