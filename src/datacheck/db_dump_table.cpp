// The dump table of the data check list. Data only.
#include "datacheck/db_dump_table.h"

#include <array>

#include "data/file_kinds.h"

namespace datacheck {
namespace {

using namespace data;

// Each Field is a label and a big-endian width in bytes, read in order, so the widths add up to
// the bytes read per record: 4 + 1 + 4 = 9 for d03_1.
constexpr Field kD03_1[] = {{"i_mid", 4}, {"s_r2j", 1}, {"address", 4}};
// A key followed by a 4-byte address: 8 bytes. kD04_1, kD05_1, kMidAddress, kD61_2, kD61_3, kD681,
// kD682, kGbAddress and kD8 have the same shape with other key labels.
constexpr Field kD03_2[] = {{"i_mid_jp", 4}, {"address", 4}};
constexpr Field kD04_1[] = {{"i_dsc", 4}, {"address", 4}};
constexpr Field kD05_1[] = {{"i_yomi", 4}, {"address", 4}};
// Seventeen fields per d1_0 record: 4+4+1+2+2+1+1+4+1+1+4+4+4+4+4+4+4 = 49 bytes.
constexpr Field kD1_0[] = {
    {"i_mid", 4},     {"i_gen", 4},    {"c_hin", 1},  {"s_pt", 2},       {"s_pt_h", 2},     {"s_rik", 1},
    {"s_rik2", 1},    {"i_hyj", 4},    {"c_live", 1}, {"keimei_ptn", 1}, {"i_mid_impf", 4}, {"i_mid_pf", 4},
    {"i_mid_gen", 4}, {"i_abbrev", 4}, {"i_dsc", 4},  {"i_voice", 4},    {"i_yomi", 4}};
// Two 4-byte keys and an address: 12 bytes.
constexpr Field kD1_2[] = {{"i_gen", 4}, {"i_mid", 4}, {"address", 4}};
// Used by d1_3, d1_4 and d1_5, and by items 69 to 71, which read at sub-table offsets inside d7.
constexpr Field kMidAddress[] = {{"i_mid", 4}, {"address", 4}};
// Key, ordering value and address: 12 bytes.
constexpr Field kD1_6[] = {{"i_mid", 4}, {"alph_order", 4}, {"address", 4}};
// 4+1+1+1+4+4+1+4+4 = 24 bytes per d1b_0 record.
constexpr Field kD1b_0[] = {{"i_mid_m", 4}, {"c_hin", 1}, {"hyphen", 1}, {"n_main", 1}, {"i_abbrev", 4},
                            {"i_dsc", 4},   {"n_tan", 1}, {"i_yomi", 4}, {"i_voice", 4}};
// 4+1+4+4+4+2+1+1 = 21 bytes per d1c_0 record.
constexpr Field kD1c_0[] = {{"i_mid_m", 4}, {"n_ser", 1}, {"i_tan", 4}, {"i_mid", 4},
                            {"i_hyj", 4},   {"s_hen", 2}, {"s_rik", 1}, {"s_rik2", 1}};
// 4+4+1+4 = 13 bytes; kD1c_3 has the same widths with i_tan leading.
constexpr Field kD1c_2[] = {{"i_mid", 4}, {"i_mid_m", 4}, {"n_ser", 1}, {"address", 4}};
constexpr Field kD1c_3[] = {{"i_tan", 4}, {"i_mid_m", 4}, {"n_ser", 1}, {"address", 4}};
// 4+2+4+1+1+2+4 = 18 bytes per d2_0 record.
constexpr Field kD2_0[] = {{"i_mid", 4},  {"s_hen", 2}, {"i_tan", 4},  {"s_rik", 1},
                           {"s_rik2", 1}, {"s_pre", 2}, {"i_voice", 4}};
// 4+4+2+4 = 14 bytes.
constexpr Field kD2_2[] = {{"i_tan", 4}, {"i_mid", 4}, {"s_hen", 2}, {"address", 4}};
// A 2-byte key and an address: 6 bytes.
constexpr Field kD3c_1[] = {{"c_hep", 2}, {"address", 4}};
// Two 2-byte fields: 4 bytes.
constexpr Field kD4c_0[] = {{"s_pt_h", 2}, {"c_hep", 2}};
// 2+2+4+2 = 10 bytes.
constexpr Field kD5a_0[] = {{"s_pt_h", 2}, {"s_hen", 2}, {"i_gb", 4}, {"s_pre", 2}};
// 4+2+2+4 = 12 bytes.
constexpr Field kD5a_2[] = {{"i_gb", 4}, {"s_pt_h", 2}, {"s_hen", 2}, {"address", 4}};
// 2+4+4 = 10 bytes.
constexpr Field kD53_0[] = {{"s_pre", 2}, {"i_tan", 4}, {"i_mid", 4}};
// The last four bytes of a record are read past unprinted (a null label).
constexpr Field kD61_0[] = {{"i_mid_jp", 4}, {"i_tan_h", 4}, {"i_tan_f", 4}, {"c_hin_jp", 1},
                            {"s_pt_jp", 2},  {"i_voice", 4}, {nullptr, 4}};
constexpr Field kD61_2[] = {{"i_tan_h", 4}, {"address", 4}};
constexpr Field kD61_3[] = {{"i_tan_f", 4}, {"address", 4}};
// kD681 and kD682 serve every item of their families, from the text heap rows 49 and 55 through
// the _1 to _3 indexes.
constexpr Field kD681[] = {{"i_tan_t", 4}, {"address", 4}};
constexpr Field kD682[] = {{"i_tan_f", 4}, {"address", 4}};
constexpr Field kGbAddress[] = {{"i_gb", 4}, {"address", 4}};
constexpr Field kD8[] = {{"i_tan", 4}, {"address", 4}};
// A single 4-byte field, used by items 73 and 75, whose rows also carry a closing label.
constexpr Field kGb[] = {{"i_gb", 4}};

// An empty field list, used only by rows whose layout is not kFixed.
constexpr std::span<const Field> kNone{};

// clang-format off
constexpr std::array<DbRow, 49> kRows = {{
    {0,  "d03_0",  d03_0,  d03_0,   kNoSlot, 0,  Layout::kD03,          kNone,       nullptr},
    {1,  "d03_1",  d03_1,  d03_1,   kNoSlot, 0,  Layout::kFixed,        kD03_1,      nullptr},
    {2,  "d03_2",  d03_2,  d03_2,   kNoSlot, 0,  Layout::kFixed,        kD03_2,      nullptr},
    {5,  "d04_0",  d04_0,  d04_1,   d04_0,   0,  Layout::kDescription,  kD04_1,      nullptr},
    {6,  "d04_1",  d04_1,  d04_1,   kNoSlot, 0,  Layout::kFixed,        kD04_1,      nullptr},
    {9,  "d05_0",  d05_0,  d05_1,   d05_0,   0,  Layout::kKatakana,     kD05_1,      nullptr},
    {10, "d05_1",  d05_1,  d05_1,   kNoSlot, 0,  Layout::kFixed,        kD05_1,      nullptr},
    {11, "d1_0",   d1_0,   d1_0,    kNoSlot, 0,  Layout::kFixed,        kD1_0,       nullptr},
    {13, "d1_2",   d1_2,   d1_2,    kNoSlot, 0,  Layout::kFixed,        kD1_2,       nullptr},
    {14, "d1_3",   d1_3,   d1_3,    kNoSlot, 0,  Layout::kFixed,        kMidAddress, nullptr},
    {15, "d1_4",   d1_4,   d1_4,    kNoSlot, 0,  Layout::kFixed,        kMidAddress, nullptr},
    {16, "d1_5",   d1_5,   d1_5,    kNoSlot, 0,  Layout::kFixed,        kMidAddress, nullptr},
    {17, "d1_6",   d1_6,   d1_6,    kNoSlot, 0,  Layout::kFixed,        kD1_6,       nullptr},
    {20, "d1b_0",  d1b_0,  d1b_0,   kNoSlot, 0,  Layout::kFixed,        kD1b_0,      nullptr},
    {24, "d1c_0",  d1c_0,  d1c_0,   kNoSlot, 0,  Layout::kFixed,        kD1c_0,      nullptr},
    {26, "d1c_2",  d1c_2,  d1c_2,   kNoSlot, 0,  Layout::kFixed,        kD1c_2,      nullptr},
    {27, "d1c_3",  d1c_3,  d1c_3,   kNoSlot, 0,  Layout::kFixed,        kD1c_3,      nullptr},
    {30, "d2_0",   d2_0,   d2_0,    kNoSlot, 0,  Layout::kFixed,        kD2_0,       nullptr},
    {31, "d2_2",   d2_2,   d2_2,    kNoSlot, 0,  Layout::kFixed,        kD2_2,       nullptr},
    {32, "d3c_0",  kNoSlot, kNoSlot, kNoSlot, 0, Layout::kD3c,          kNone,       nullptr},
    {33, "d3c_1",  kNoSlot, kNoSlot, kNoSlot, 0, Layout::kFixed,        kD3c_1,      nullptr},
    {34, "d4c_0",  d4c_0,  d4c_0,   kNoSlot, 0,  Layout::kFixed,        kD4c_0,      nullptr},
    {35, "d5a_0",  d5a_0,  d5a_0,   kNoSlot, 0,  Layout::kFixed,        kD5a_0,      nullptr},
    {36, "d5a_2",  d5a_2,  d5a_2,   kNoSlot, 0,  Layout::kFixed,        kD5a_2,      nullptr},
    {37, "d53_0",  d53_0,  d53_0,   kNoSlot, 0,  Layout::kFixed,        kD53_0,      nullptr},
    {38, "d61_0",  d61_0,  d61_0,   kNoSlot, 0,  Layout::kFixed,        kD61_0,      nullptr},
    {40, "d61_2",  d61_2,  d61_2,   kNoSlot, 0,  Layout::kFixed,        kD61_2,      nullptr},
    {41, "d61_3",  d61_3,  d61_3,   kNoSlot, 0,  Layout::kFixed,        kD61_3,      nullptr},
    {49, "d681_0", d681_0, d681_1,  d681_0,  0,  Layout::kJpText,       kD681,       nullptr},
    {50, "d681_1", d681_1, d681_1,  kNoSlot, 0,  Layout::kFixed,        kD681,       nullptr},
    {51, "d681_2", d681_2, d681_2,  kNoSlot, 0,  Layout::kFixed,        kD681,       nullptr},
    {52, "d681_3", kNoSlot, kNoSlot, kNoSlot, 0, Layout::kFixed,        kD681,       nullptr},
    {55, "d682_0", d682_0, d682_1,  d682_0,  0,  Layout::kReading,      kD682,       nullptr},
    {56, "d682_1", d682_1, d682_1,  kNoSlot, 0,  Layout::kFixed,        kD682,       nullptr},
    {57, "d682_2", d682_2, d682_2,  kNoSlot, 0,  Layout::kFixed,        kD682,       nullptr},
    {58, "d682_3", kNoSlot, kNoSlot, kNoSlot, 0, Layout::kFixed,        kD682,       nullptr},
    {61, "d7_0",   d7_0,   d7_1,    d7_0,    0,  Layout::kD7GroupText,  kNone,       nullptr},
    {62, "d7_1",   d7_1,   d7_1,    kNoSlot, 0,  Layout::kFixed,        kGbAddress,  nullptr},
    {63, "d7_2",   d7_2,   d7_2,    kNoSlot, 0,  Layout::kFixed,        kGbAddress,  nullptr},
    {64, "d8_0",   d8_0,   d8_1,    d8_0,    0,  Layout::kRuText,       kD8,         nullptr},
    {65, "d8_1",   d8_1,   d8_1,    kNoSlot, 0,  Layout::kFixed,        kD8,         nullptr},
    {66, "d8_2",   d8_2,   d8_2,    d8_0,    0,  Layout::kRuText,       kD8,         nullptr},
    {69, "d7_0",   d7_0,   d7_2,    d7_0,    12, Layout::kD7Ending,     kMidAddress, nullptr},
    {70, "d7_1",   d7_1,   d7_1,    kNoSlot, 8,  Layout::kFixed,        kMidAddress, nullptr},
    {71, "d7_2",   d7_2,   d7_2,    kNoSlot, 12, Layout::kFixed,        kMidAddress, nullptr},
    {72, "d7_2",   d7_2,   d7_2,    kNoSlot, 13, Layout::kD7Compound,   kNone,       nullptr},
    {73, "d7_1",   d7_1,   d7_1,    d7_0,    9,  Layout::kD7Group,      kGb,         "} address(d71b_0):"},
    {74, "d7_2",   d7_2,   d7_2,    kNoSlot, 14, Layout::kD7Compound,   kNone,       nullptr},
    {75, "d7_1",   d7_1,   d7_1,    d7_0,    10, Layout::kD7Group,      kGb,         "} address(d72b_0):"},
}};
// clang-format on

}  // namespace

// A linear search by item number. Item numbers have gaps (0, 1, 2, 5, …), so a number missing from
// the table, such as 3, gives null and s_db_select and s_db_disp then show nothing. Rows with no
// slots at all, such as d3c_0 and d681_3, dump only the "not open" notice.
const DbRow* f_db_row(int item) {
  for (const DbRow& row : kRows)
    if (row.item == item) return &row;
  return nullptr;
}

}  // namespace datacheck
