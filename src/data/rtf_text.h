// RTF runs of a stored two-byte text, with a language and font switch before each run of
// Russian letters ("\lang1049\f0") and of other characters ("\lang1041\f1").
#pragma once

#include <QByteArray>

#include "data/main_state.h"

namespace data {

// Decodes `count` two-byte codes of `codes` and escapes every character. A switch at the first
// character is followed by "\fs20" when size_flag is 1. When the last run's font is not that of
// `state` (0 Russian, any other value Japanese), the switch of `state`'s font is appended.
QByteArray f_rtf_text(const MainState& m, int state, int count, const QByteArray& codes, int size_flag);

}  // namespace data
