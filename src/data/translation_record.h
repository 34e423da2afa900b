// Reading one translation record (TTranslationRec) of the translation file in a slot.
#pragma once

#include "data/main_state.h"

#include <QByteArray>
#include <QString>

namespace data {

struct TranslationFields {
  int s_r2j = 0;
  int i_mid_jp = 0;
  int i_dsc = 0;
  int n_category = 0;
  int category = 0;    // the first category byte, 0 when there is none
  QByteArray codes;    // the translation text as stored (two-byte code)
  QString text;        // the same, decoded
};

// The record at `address` of `file` (d03_0 or its user twin); false when it ends short, in which
// case the fields stay as they were and the file's failure flag is cleared for the next read.
bool f_translation_read(const MainState& m, platform::BinaryFile& file, int address, TranslationFields& out);

}  // namespace data
