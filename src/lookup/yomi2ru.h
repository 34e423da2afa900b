// Kana reading to Russian candidates: for a user who knows how a Russian word sounds but not
// how it is spelled.
#pragma once

#include <QString>

class TfMain;

// Reads `reading` (hiragana, katakana or a mix; other characters are skipped) syllable by
// syllable, extends the partial spellings by every letter group of each syllable and keeps
// those with which some stored Russian word begins. When some survive, the look-ahead list gets
// the ones that are stored words (with their ё), rbInputMode0 is checked and the list is shown;
// otherwise it is hidden and keeps its entries. The number of spellings listed; 0 at once for an
// empty reading. At most 1000 spellings are combined and 200 kept per syllable; reaching either
// limit is reported in a message box and the work goes on with what fits.
int s_yomi2ru(TfMain& f, const QString& reading);
