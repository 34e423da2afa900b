// Accusative readings: a masculine singular or plural accusative is written as the nominative
// (inanimate) or the genitive (animate), so such forms are named twice. Each set below holds
// its cells, the same cells of the four participles, and the variant offsets 0, 4096, 8192 and
// 16384 of each (not 12288).
#pragma once

#include <QString>

namespace data {

// True on pass 0 for a number of the nominative, genitive or accusative set; false otherwise.
bool f_hen_anim_chk(int pass, int n);

// n + 3 for a nominative, else 0.
int f_hen_nom2acc(int n);

// n + 2 for a genitive, else 0.
int f_hen_gen2acc(int n);

// The accusative reading of n for the headword's part-of-speech code and attribute letter
// (compared as whole texts), or 0 when there is none: none for feminine nouns ("12", "17"),
// the genitive route for animate ("1"), the nominative route for inanimate ("0"), and either
// route, nominative first, for every other letter.
int f_hen_acc(int n, const QString& hin_code, const QString& attr_letter);

}  // namespace data
