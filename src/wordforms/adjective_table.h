// The tables of a word that declines like an adjective: the long forms, the short forms and the
// comparison, or some of them by the table mode; also the declension of the four participles
// of a verb and of an adjective's superlative.
#pragma once

#include <QString>

class TfMain;

// Table modes.
inline constexpr int kAdjStoredAccusative = 10;  // long forms with every accusative stored
inline constexpr int kAdjFull = 20;              // long, short and comparison
inline constexpr int kAdjLong = 21;
inline constexpr int kAdjLongShort = 25;
inline constexpr int kAdjShort = 26;
inline constexpr int kAdjSuperlative = 29;
inline constexpr int kAdjPresentActive = 30;
inline constexpr int kAdjPastActive = 31;
inline constexpr int kAdjPresentPassive = 32;
inline constexpr int kAdjPastPassive = 33;

// The page of headword `mid` in that mode. Sizes the word-forms window for it and, when the
// comparison table is built, enables b_saisho by the stored superlative. Neither saves nor
// shows the page.
QString f_henka_adj(TfMain& f, int mid, int mask, int mode);
