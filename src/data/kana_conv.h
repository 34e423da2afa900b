// Kana conversion between katakana (also half-width) and hiragana.
#pragma once

#include <QString>

namespace data {

// Mode 0: katakana and half-width katakana (with their voiced and semi-voiced marks) to
// hiragana. Mode 1: hiragana to katakana. Any other mode: "1" when some character is neither
// kana nor a digit or Latin letter (narrow or wide), else the empty text.
QString f_kana_conv(const QString& text, int mode);

}  // namespace data
