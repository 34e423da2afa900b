/*
 * Builds the table of named inflected-form numbers once, from short word lists. The single rows
 * are kept as they are. Cases are then combined with number or gender, with the pronoun persons,
 * with participles of each gender, and with the superlative of each gender, each number being the
 * sum of its packed fields. These blocks give 30, 40, 48, 112 and 23 rows, 253 in all.
 */
#include <array>

#include "data/form_names.h"

namespace data {
namespace {

// `value` is the field's contribution to a form number, and both texts are UTF-8.
struct Word {
  int value;
  const char* japanese;
  const char* russian;
};

constexpr std::array<Word, 30> kSingleRows = {{
    {1, "副詞", "наречия"},
    {2, "前置詞", "предлог"},
    {3, "接続詞", "союз"},
    {4, "間投詞", "междометие"},
    {5, "小詞", "частица"},
    {6, "助詞", "частица"},
    {7, "述語", "сказуемое"},
    {8, "形容詞比較級", "срав."},
    {16, "形容詞最上級", "превос."},
    {256, "不定形", "инф."},
    {584, "一人称単数現在", "наст.(я)"},
    {592, "一人称複数現在", "наст.(мы)"},
    {648, "二人称単数現在", "наст.(ты)"},
    {656, "二人称複数現在", "наст.(вы)"},
    {712, "三人称単数現在", "наст.(он)"},
    {720, "三人称複数現在", "наст.(они)"},
    {800, "男性過去", "прош.муж."},
    {808, "女性過去", "прош.жен."},
    {816, "中性過去", "прош.ср."},
    {824, "複数過去", "прош.мн."},
    {1032, "命令形単数", "повел.ед."},
    {1040, "命令形複数", "повел.мн."},
    {1280, "能動形動詞現在", "прич.дейст.наст."},
    {1536, "能動形動詞過去", "прич.дейст.прош."},
    {1792, "被動形動詞現在", "прич.страд.наст."},
    {2048, "被動形動詞過去", "прич.пас.прош."},
    {2304, "副動詞現在(不完了体)", "деепр.наст."},
    {2560, "副動詞過去(完了体)", "деепр.прош."},
    {2816, "第2副動詞(完了体)", "деепр.прош.2"},
    {3072, "勧誘形", "побуд."},
}};

// Case c (1 to 7) is row c - 1.
constexpr std::array<Word, 7> kCases = {{
    {1, "主格", "имен."},
    {2, "生格", "род."},
    {3, "与格", "дат."},
    {4, "対格", "вин."},
    {5, "造格", "твор."},
    {6, "前置格", "пред."},
    {7, "短語尾", "крат."},
}};

// Number or gender g.
constexpr std::array<Word, 6> kGroups = {{
    {1, "単数", "ед."},
    {2, "複数", "мн."},
    {4, "男性", "муж."},
    {5, "女性", "жен."},
    {6, "中性", "ср."},
    {7, "複数", "мн."},
}};

// Personal pronoun rows: value = 64·person + 8·group.
constexpr std::array<Word, 8> kPersons = {{
    {72, "一人称単数", "(я)"},
    {80, "一人称複数", "(мы)"},
    {136, "二人称単数", "(ты)"},
    {144, "二人称複数", "(вы)"},
    {208, "三人称複数", "(они)"},
    {224, "三人称男性", "(он)"},
    {232, "三人称女性", "(она)"},
    {240, "三人称中性", "(оно)"},
}};

// The same values as the participle rows of kSingleRows, used here as bases for the declined
// forms.
constexpr std::array<Word, 4> kParticiples = {{
    {1280, "能動形動詞現在", "прич.дейст.наст."},
    {1536, "能動形動詞過去", "прич.дейст.прош."},
    {1792, "被動形動詞現在", "прич.страд.наст."},
    {2048, "被動形動詞過去", "прич.пас.прош."},
}};

constexpr int kSuperlative = 16384;
constexpr int kSuperlativeNotNamed = 16417;  // counts as cell 33 with variant counter 4
constexpr int kSuperlativeOddName = 16425;
constexpr char kSuperlativeOddRussian[] = "превосх.имен..жен.";

// All the texts in the lists are UTF-8 literals.
QString u(const char* text) { return QString::fromUtf8(text); }

// Cases 1 to 6, or 1 to 7 for the adjective groups (4 to 7) that have a short form.
int f_last_case(int group) { return group >= 4 ? 7 : 6; }

std::vector<HenNameRow> f_build_table() {
  std::vector<HenNameRow> rows;
  for (const Word& w : kSingleRows) rows.push_back({w.value, u(w.japanese), u(w.russian)});
  // Groups 1 and 2 give 6 cases each and groups 4 to 7 give 7 each, 40 rows in all.
  for (const Word& g : kGroups)
    for (int c = 1; c <= f_last_case(g.value); ++c) {
      const Word& cs = kCases[c - 1];
      // Group 2, case 3 gives 8·2 + 3 = 19; the Japanese puts the group first, the Russian puts
      // the case first.
      rows.push_back({8 * g.value + c, u(g.japanese) + u(cs.japanese), u(cs.russian) + u(g.russian)});
    }
  for (const Word& p : kPersons)
    for (int c = 1; c <= 6; ++c) {
      const Word& cs = kCases[c - 1];
      // The person value already holds the group, so the first-person singular nominative is 72 +
      // 1 = 73.
      rows.push_back({p.value + c, u(p.japanese) + u(cs.japanese), u(cs.russian) + u(p.russian)});
    }
  for (const Word& p : kParticiples)
    for (const Word& g : kGroups) {
      // Only the genders and plural 7 combine with participles; 1280 + 8·4 + 1 = 1313 is the
      // masculine nominative that f_hen_prt_nom adds 33 to reach.
      if (g.value < 4) continue;
      for (int c = 1; c <= 7; ++c) {
        const Word& cs = kCases[c - 1];
        rows.push_back({p.value + 8 * g.value + c, u(p.japanese) + u(g.japanese) + u(cs.japanese),
                        u(p.russian) + u(cs.russian) + u(g.russian)});
      }
    }
  for (const Word& g : kGroups) {
    if (g.value < 4) continue;
    // Superlatives take cases 1 to 6 only, with no short form.
    for (int c = 1; c <= 6; ++c) {
      const int number = kSuperlative + 8 * g.value + c;
      // 16384 + 8·4 + 1 is skipped, so the table has no row 16417.
      if (number == kSuperlativeNotNamed) continue;
      const Word& cs = kCases[c - 1];
      // 16425 = 16384 + 8·5 + 1, the feminine nominative, takes the fixed text instead of the
      // composed one.
      const QString russian = number == kSuperlativeOddName ? u(kSuperlativeOddRussian)
                                                            : u("превосх.") + u(cs.russian) + u(g.russian);
      rows.push_back({number, u("最上級") + u(g.japanese) + u(cs.japanese), russian});
    }
  }
  return rows;
}

}  // namespace

// Built on the first call; the returned reference stays valid for the whole run.
const std::vector<HenNameRow>& THenNameTable() {
  static const std::vector<HenNameRow> table = f_build_table();
  return table;
}

}  // namespace data
