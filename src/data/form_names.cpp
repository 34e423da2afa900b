/*
 * Reduces a form number to its cell and names it in the interface language from the shared table.
 */
#include "data/form_names.h"

#include "data/lang_msg.h"

namespace data {
namespace {

constexpr int kVariantStep = 4096;
constexpr int kSuperlativeFirst = 16418;
constexpr int kSuperlativeLast = 16446;
constexpr int kMasculineNominative = 33;

}  // namespace

int f_hen_base(int n) {
  for (int step = 0; step < 4; ++step)
    if ((n > kVariantStep && n < kSuperlativeFirst) || n > kSuperlativeLast) n -= kVariantStep;
  return n;
}

int f_hen_prt_nom(int n) {
  for (int participle : {1280, 1536, 1792, 2048})
    for (int offset : {0, 4096, 8192, 16384})
      if (n == participle + offset) return n + kMasculineNominative;
  return n;
}

QString f_hen_name(const MainState& m, int n) {
  const int cell = f_hen_base(n);
  for (const HenNameRow& row : THenNameTable())
    if (row.number == cell) return f_lang_text(m, row.russian, row.japanese);
  return QStringLiteral("(") + QString::number(cell) + QStringLiteral(")");
}

}  // namespace data
