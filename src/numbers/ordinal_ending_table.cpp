#include "numbers/ordinal_ending_table.h"

// Holds texts of two and three letters only; none of the one-letter endings of the table below
// appears in it.
const char16_t* const kOrdinalEndingList =
    u":ой:го:ое:ье:ые:ьи:ая:ья:ей:ую:ью:му:ом:ем:ми:ым:им:ых:их:ого:ьей:ему:ому:ими:ыми";

namespace {
using D = OrdinalDigits;
// Each label is a run of "|"-led Japanese names of gender and case; a label may name more forms
// than its reading's g and c, as kMascGen also names the masculine accusative and the neuter
// genitive.
constexpr const char16_t* kMascNom = u"|男性主格|男性対格";
constexpr const char16_t* kFemGen = u"|女性生格|女性与格|女性造格|女性前置格";
constexpr const char16_t* kFemNom = u"|女性主格";
constexpr const char16_t* kNeutNom = u"|中性主格|中性対格";
constexpr const char16_t* kPlurNom = u"|複数主格|複数対格";
constexpr const char16_t* kFemAcc = u"|女性対格";
constexpr const char16_t* kMascPrep = u"|男性前置格|中性前置格";
constexpr const char16_t* kMascInstr = u"|男性造格|中性造格";
constexpr const char16_t* kPlurDat = u"|複数与格";
constexpr const char16_t* kMascDat = u"|男性与格|中性与格";
constexpr const char16_t* kPlurGen = u"|複数生格|複数前置格";
constexpr const char16_t* kPlurInstr = u"|複数造格";
constexpr const char16_t* kMascGen = u"|男性生格|男性対格|中性生格";
}  // namespace

// Rows go one-letter, two-letter, then three-letter endings. count is the number of readings
// filled; the other slots of the three stay zero. For "ой", count 2: the masculine nominative
// reading holds only for the -ой group (второй), while пятой can only be the feminine genitive.
const std::array<OrdinalEnding, 35> TOrdinalEndingTable = {{
    {u"й", D::kAlways, false, 2, {{{1, 0, kMascNom}, {2, 1, kFemGen}}}},
    {u"я", D::kAlways, false, 1, {{{2, 0, kFemNom}}}},
    {u"е", D::kAlways, false, 2, {{{3, 0, kNeutNom}, {4, 0, kPlurNom}}}},
    {u"ю", D::kAlways, false, 1, {{{2, 3, kFemAcc}}}},
    {u"м", D::kAlways, false, 3, {{{1, 5, kMascPrep}, {1, 4, kMascInstr}, {4, 2, kPlurDat}}}},
    {u"у", D::kAlways, false, 1, {{{1, 2, kMascDat}}}},
    {u"х", D::kAlways, false, 1, {{{4, 1, kPlurGen}}}},
    {u"и", D::kAlways, false, 1, {{{4, 4, kPlurInstr}}}},
    {u"ой", D::kNotAfterThree, true, 2, {{{1, 0, kMascNom}, {2, 1, kFemGen}}}},
    {u"ый", D::kNotAfterThreeNorOi, false, 1, {{{1, 0, kMascNom}}}},
    {u"го", D::kAlways, false, 1, {{{1, 1, kMascGen}}}},
    {u"ое", D::kNotAfterThree, false, 1, {{{3, 0, kNeutNom}}}},
    {u"ье", D::kAfterThree, false, 1, {{{3, 0, kNeutNom}}}},
    {u"ые", D::kNotAfterThree, false, 1, {{{4, 0, kPlurNom}}}},
    {u"ьи", D::kAfterThree, false, 1, {{{4, 0, kPlurNom}}}},
    {u"ая", D::kNotAfterThree, false, 1, {{{2, 0, kFemNom}}}},
    {u"ья", D::kAfterThree, false, 1, {{{2, 0, kFemNom}}}},
    {u"ей", D::kAfterThree, false, 1, {{{2, 1, kFemGen}}}},
    {u"ую", D::kNotAfterThree, false, 1, {{{2, 3, kFemAcc}}}},
    {u"ью", D::kAfterThree, false, 1, {{{2, 3, kFemAcc}}}},
    {u"му", D::kAlways, false, 1, {{{1, 2, kMascDat}}}},
    {u"ом", D::kNotAfterThree, false, 1, {{{1, 5, kMascPrep}}}},
    {u"ем", D::kAfterThree, false, 1, {{{1, 5, kMascPrep}}}},
    {u"ми", D::kAlways, false, 1, {{{4, 4, kPlurInstr}}}},
    {u"ым", D::kNotAfterThree, false, 2, {{{1, 4, kMascInstr}, {4, 2, kPlurDat}}}},
    {u"им", D::kAfterThree, false, 2, {{{1, 4, kMascInstr}, {4, 2, kPlurDat}}}},
    {u"ых", D::kNotAfterThree, false, 1, {{{4, 1, kPlurGen}}}},
    {u"их", D::kAfterThree, false, 1, {{{4, 1, kPlurGen}}}},
    {u"его", D::kAfterThree, false, 1, {{{1, 1, kMascGen}}}},
    {u"ого", D::kNotAfterThree, false, 1, {{{1, 1, kMascGen}}}},
    {u"ьей", D::kAfterThree, false, 1, {{{2, 1, kFemGen}}}},
    {u"ему", D::kAfterThree, false, 1, {{{1, 2, kMascDat}}}},
    {u"ому", D::kNotAfterThree, false, 1, {{{1, 2, kMascDat}}}},
    {u"ими", D::kAfterThree, false, 1, {{{4, 4, kPlurInstr}}}},
    {u"ыми", D::kNotAfterThree, false, 1, {{{4, 4, kPlurInstr}}}},
}};
