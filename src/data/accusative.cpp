/*
 * Decides whether a form number lies in the nominative, genitive or accusative set and maps it to
 * its accusative number. f_in_set subtracts each variant offset and compares the rest with the
 * noun cells, the adjective cells and each participle base plus an adjective cell.
 */
#include "data/accusative.h"

#include <array>

namespace data {
namespace {

constexpr std::array<int, 4> kParticiples = {1280, 1536, 1792, 2048};
constexpr std::array<int, 4> kVariantOffsets = {0, 4096, 8192, 16384};

// Cells of the noun declension (singular, plural) and of the adjective one (masculine, plural);
// the participles share the adjective cells.
bool f_in_set(int n, const std::array<int, 2>& noun_cells, const std::array<int, 2>& adjective_cells) {
  for (int offset : kVariantOffsets) {
    const int cell = n - offset;
    for (int c : noun_cells)
      if (cell == c) return true;
    for (int c : adjective_cells) {
      if (cell == c) return true;
      for (int participle : kParticiples)
        if (cell == participle + c) return true;
    }
  }
  return false;
}

// Example: 5665 less the offset 4096 leaves 1569 = 1536 + 33, so it is nominative, and
// f_hen_nom2acc gives 5668 = 4096 + 1536 + 36, which is in the accusative set.
bool f_is_nominative(int n) { return f_in_set(n, {9, 17}, {33, 57}); }
bool f_is_genitive(int n) { return f_in_set(n, {10, 18}, {34, 58}); }
bool f_is_accusative(int n) { return f_in_set(n, {12, 20}, {36, 60}); }

}  // namespace

bool f_hen_anim_chk(int pass, int n) {
  return pass == 0 && (f_is_nominative(n) || f_is_genitive(n) || f_is_accusative(n));
}

int f_hen_nom2acc(int n) { return f_is_nominative(n) ? n + 3 : 0; }

int f_hen_gen2acc(int n) { return f_is_genitive(n) ? n + 2 : 0; }

int f_hen_acc(int n, const QString& hin_code, const QString& attr_letter) {
  // These two codes give 0 before the attribute letter is looked at.
  if (hin_code == QLatin1String("12") || hin_code == QLatin1String("17")) return 0;
  if (attr_letter == QLatin1String("1")) return f_hen_gen2acc(n);
  if (attr_letter == QLatin1String("0")) return f_hen_nom2acc(n);
  // A number in neither set gives 0 on both routes.
  const int r = f_hen_nom2acc(n);
  return r != 0 ? r : f_hen_gen2acc(n);
}

}  // namespace data
