// Every form the bundled sample's Russian ending tables give its headwords, and every form its
// word-forms tables show, typed into the search box, finds its headword again; the ending analysis
// alone names the form number of the table cell.
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "lookup/analysis_files.h"
#include "lookup/lookup_fixture.h"
#include "lookup/search_dispatcher.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"

namespace {

using lookup_testing::LookupTest;
using testing_support::f_items;
using testing_support::f_sample_source;

// Masking with 0xcfff clears the 0x1000 and 0x2000 bits of a raw form, leaving the number the
// analysis reports; for example 0x1021 becomes 0x0021.
constexpr int kFormMask = 0xcfff;
// Form 16, like 0x500 to 0x800, is declined further by s_decline. Its declined cells are numbered
// cell + 0x4000 rather than cell + base.
constexpr int kSuperlative = 16;

// One d5a_0 record: the raw, unmasked form number and its ending text.
struct Ending {
  int form = 0;
  QString text;
};

// d5a_0 as it is: every pattern's records in file order.
std::map<int, std::vector<Ending>> f_ending_table(TfMain& f) {
  data::MainState& m = f.st;
  data::BinaryFile& file = m.slot[data::d5a_0];
  // A reader run earlier may have left this slot at its end or in a failed state, so the failure
  // is cleared and the file rewound before the count is read.
  file.clear_failure();
  file.seek(0);
  const int count = data::f_be_read(4, file);
  std::vector<std::array<int, 3>> rows;
  // Each record is read as a 2-byte pattern, a 2-byte form and a 4-byte text id, followed by 2
  // skipped bytes.
  for (int n = 0; n < count; ++n) {
    const int pattern = data::f_be_read(2, file);
    const int form = data::f_be_read(2, file);
    const int id = data::f_be_read(4, file);
    file.skip(2);
    rows.push_back({pattern, form, id});
  }
  std::map<int, std::vector<Ending>> table;
  // Texts are looked up only after the whole table is read, so no text read can move the file
  // position inside the record loop. Each pattern's endings keep their file order.
  for (const auto& [pattern, form, id] : rows) table[pattern].push_back({form, data::f_text_read(m, id, 7)});
  return table;
}

struct Headword {
  int id = 0;
  int pattern = 0;
  QString text;
};

std::vector<Headword> f_patterned_headwords(TfMain& f) {
  data::MainState& m = f.st;
  data::BinaryFile& file = m.slot[data::d1_0];
  file.clear_failure();
  file.seek(0);
  const int count = data::f_be_read(4, file);
  std::vector<std::array<int, 3>> rows;
  for (int n = 0; n < count; ++n) {
    const auto at = file.tell();
    const int id = data::f_be_read(4, file);
    const int gen = data::f_be_read(4, file);
    // Records have a fixed width. The pattern is read at offset s_pt_h, and the next record is
    // found by seeking to at + width, whatever fields were read.
    file.seek(at + data::THeadwordRec::s_pt_h);
    const int pattern = data::f_be_read(2, file);
    file.seek(at + data::THeadwordRec::width);
    // A headword with pattern 0 has no ending pattern to generate from, so it is left out.
    if (pattern != 0) rows.push_back({id, gen, pattern});
  }
  std::vector<Headword> list;
  for (const auto& [id, gen, pattern] : rows) list.push_back({id, pattern, data::f_text_read(m, gen, 8)});
  return list;
}

struct StoredForm {
  int id = 0;
  int form = 0;
  QString text;
};

std::vector<StoredForm> f_stored_forms(TfMain& f) {
  data::MainState& m = f.st;
  data::BinaryFile& file = m.slot[data::d2_0];
  file.clear_failure();
  file.seek(0);
  const int count = data::f_be_read(4, file);
  std::vector<std::array<int, 3>> rows;
  for (int n = 0; n < count; ++n) {
    const int id = data::f_be_read(4, file);
    const int form = data::f_be_read(2, file);
    const int tan = data::f_be_read(4, file);
    // Skips TFormRec::width minus s_rik bytes to reach the next record. As with the other readers,
    // texts are resolved only once the loop has finished.
    file.skip(data::TFormRec::width - data::TFormRec::s_rik);
    rows.push_back({id, form, tan});
  }
  std::vector<StoredForm> list;
  for (const auto& [id, form, tan] : rows) list.push_back({id, form, data::f_text_read(f.st, tan, 8)});
  return list;
}

// Types 226 to 239 fall between the two ranges and count as no participle type.
bool f_participle_type(int type) { return (type >= 200 && type <= 225) || (type >= 240 && type <= 299); }

// A form a pattern gives: text, form number as the analysis names it, and whether a reflexive
// form adds "ся" whatever the last letter (the declined participles do).
struct Generated {
  QString text;
  int form = 0;
  // Set only by s_decline. It makes a reflexive form take "ся" even after a vowel.
  bool declined = false;
};

class FormGenerator {
 public:
  FormGenerator(TfMain& f, std::map<int, std::vector<Ending>> table) : f_(f), table_(std::move(table)) {
    for (const auto& [pattern, endings] : table_) {
      int type = 0, count = 0, dictionary_form = 0;
      // Only patterns whose type head can be read and whose type is a participle type are kept.
      // These are the only patterns s_decline tries.
      if (analysis::f_type_head(f_.st, pattern, type, count, dictionary_form) && f_participle_type(type))
        declensions_.push_back(pattern);
    }
  }

  // Compares the raw, unmasked form of each record with the type head's dictionary form and
  // returns the first match. It returns "?" when the head is unreadable or no record matches.
  QString f_dictionary_ending(int pattern) const {
    int type = 0, count = 0, dictionary_form = 0;
    if (!analysis::f_type_head(f_.st, pattern, type, count, dictionary_form)) return QStringLiteral("?");
    for (const Ending& e : table_.at(pattern))
      if (e.form == dictionary_form) return e.text;
    return QStringLiteral("?");
  }

  // The forms with an ending, and the cells whose ending is empty (they need a stored form).
  void s_generate(const Headword& w, std::vector<Generated>& forms, std::vector<int>& empty_cells) const {
    const QString ending = f_dictionary_ending(w.pattern);
    // ASSERT_TRUE returns from this void method when it fails, so a headword that does not end in
    // its dictionary ending adds no forms. For example, a 5-letter headword with a 2-letter ending
    // leaves a 3-letter stem.
    ASSERT_TRUE(w.text.endsWith(ending)) << w.text.toStdString();
    const QString stem = w.text.left(w.text.size() - ending.size());
    for (const Ending& e : table_.at(w.pattern)) {
      const int form = e.form & kFormMask;
      // If the stem alone equals the headword, the empty cell is the dictionary form itself and
      // needs nothing. Otherwise the raw cell number is passed back, so the test can find the
      // stored form for it.
      if (e.text.isEmpty()) {
        if (stem + e.text != w.text) empty_cells.push_back(e.form);
        continue;
      }
      forms.push_back({stem + e.text, form, false});
      // Superlatives and forms 0x500 to 0x800 are declined like adjectives. Their base forms are
      // also kept in the list.
      if (form == kSuperlative || form == 0x500 || form == 0x600 || form == 0x700 || form == 0x800)
        s_decline(stem + e.text, form, forms);
    }
  }

 private:
  // The declension of a participle or superlative by the declension pattern that ends like it.
  void s_decline(const QString& word, int base, std::vector<Generated>& forms) const {
    // Every declension pattern whose dictionary ending the word ends with contributes a full set
    // of forms. One word can therefore be declined by more than one pattern.
    for (const int pattern : declensions_) {
      const QString ending = f_dictionary_ending(pattern);
      if (!word.endsWith(ending)) continue;
      const QString stem = word.left(word.size() - ending.size());
      for (const Ending& e : table_.at(pattern)) {
        const int cell = e.form & kFormMask;
        // Cell 33 is skipped because the undeclined word was already added under its own number.
        if (cell == 33) continue;  // the base form itself, named by its own number
        // Base 0x500 with cell 2 gives 0x502. The superlative with cell 2 gives 0x4002.
        const int form = base != kSuperlative ? cell + base : (cell == 33 ? 33 : cell + 0x4000);
        forms.push_back({stem + e.text, form, true});
      }
    }
  }

  // A reference to the fixture's window, which must outlive the generator.
  TfMain& f_;
  // Moved in at construction and never changed; table_.at throws for a pattern missing from it.
  std::map<int, std::vector<Ending>> table_;
  std::vector<int> declensions_;
};

// Covers 0x100 to 0xfff. Superlative declensions (0x4000 and up) and form 16 fall outside, so they
// get no reflexive check.
bool f_verb_form(int form) { return form >= 256 && form <= 0xfff; }

// The search lists entry `id` for the typed text.
bool f_search_finds(TfMain& f, const QString& typed, int id) {
  // The list is cleared first so that a hit left over from an earlier search cannot count as a
  // find.
  f.lbSelect->clear();
  f.eInput->setText(typed);
  s_find(f);
  return f_items(*f.lbSelect).contains(QString::number(id));
}

// The sample's source without its stored forms and their word texts: what the ending tables find
// on their own, as for a word of a real dictionary whose forms are not stored.
QString f_without_stored_forms(const QString& source) {
  const QStringList lines = source.split(u'\n');
  // Visits each line with its current section. Section headers and lines starting with '#' are
  // visited with no fields, and a header is visited with its own section already set.
  auto s_each = [&](auto visit) {
    QString section;
    for (int n = 0; n < lines.size(); ++n) {
      const QString s = lines[n].trimmed();
      if (s.startsWith(u'[')) section = s;
      visit(n, section,
            s.startsWith(u'[') || s.startsWith(u'#') ? QStringList() : s.split(u' ', Qt::SkipEmptyParts));
    }
  };
  std::set<QString> form_texts, used_texts;
  s_each([&](int, const QString& section, const QStringList& fields) {
    // The first pass gathers the text keys of stored forms, plus the keys that headwords and
    // phrase words use. A shared key must survive.
    if (section == QStringLiteral("[forms]") && fields.size() >= 3) form_texts.insert(fields[2]);
    if (section == QStringLiteral("[headwords]") && fields.size() >= 2) used_texts.insert(fields[1]);
    if (section == QStringLiteral("[phrase words]") && fields.size() >= 3) used_texts.insert(fields[2]);
  });
  QStringList kept;
  s_each([&](int n, const QString& section, const QStringList& fields) {
    // Every [forms] line except the header is dropped, so the section stays present but empty.
    if (section == QStringLiteral("[forms]") && !lines[n].trimmed().startsWith(u'[')) return;
    // A d8 text is dropped only if a stored form names it and no headword or phrase word does.
    // Blank and comment lines are kept everywhere.
    if (section == QStringLiteral("[texts d8]") && !fields.isEmpty() && form_texts.count(fields[0]) != 0 &&
        used_texts.count(fields[0]) == 0)
      return;
    kept << lines[n];
  });
  return kept.join(u'\n');
}

// The stored forms the source gives: (entry, form number) -> text.
std::map<std::pair<int, int>, QString> f_source_forms(const QString& source) {
  std::map<QString, QString> texts;
  std::vector<QStringList> forms;
  QString section;
  for (const QString& line : source.split(u'\n')) {
    const QString s = line.trimmed();
    if (s.startsWith(u'[')) section = s;
    if (s.isEmpty() || s.startsWith(u'[') || s.startsWith(u'#')) continue;
    const QStringList fields = s.split(u' ', Qt::SkipEmptyParts);
    // Maps each text key to its text. The [forms] rows are resolved only after the whole source
    // has been read, so a text may come later in the source than the form that names it.
    if (section == QStringLiteral("[texts d8]") && fields.size() >= 2) texts[fields[0]] = fields[1];
    if (section == QStringLiteral("[forms]") && fields.size() >= 3) forms.push_back(fields);
  }
  std::map<std::pair<int, int>, QString> list;
  // A key with no [texts d8] line yields an empty text through std::map::operator[]. A repeated
  // (entry, form) pair keeps its last text.
  for (const QStringList& fields : forms) list[{fields[0].toInt(), fields[1].toInt()}] = texts[fields[2]];
  return list;
}

class SampleRuRoundTrip : public LookupTest {};

TEST_F(SampleRuRoundTrip, EveryFormOfEveryPatternFindsItsHeadword) {
  const auto source_forms = f_source_forms(f_sample_source());
  TfMain& f = f_start(f_without_stored_forms(f_sample_source()));
  ASSERT_TRUE(f_stored_forms(f).empty());
  FormGenerator generator(f, f_ending_table(f));
  const std::vector<Headword> words = f_patterned_headwords(f);
  ASSERT_GE(words.size(), 6u);

  std::set<int> patterns;
  int tried = 0;
  for (const Headword& w : words) {
    SCOPED_TRACE(w.text.toStdString());
    patterns.insert(w.pattern);
    std::vector<Generated> forms;
    std::vector<int> empty_cells;
    generator.s_generate(w, forms, empty_cells);
    // A form whose ending is empty (книг, нов) is its word's stored form; the patterns that cut
    // the stem one letter earlier find it.
    for (const int cell : empty_cells) {
      // The text is looked up under the raw cell number returned by s_generate.
      const auto it = source_forms.find({w.id, cell});
      if (it == source_forms.end()) {
        ADD_FAILURE() << "no stored form for the empty ending of cell " << cell;
        continue;
      }
      forms.push_back({it->second, cell, false});
    }
    for (const Generated& g : forms) {
      ++tried;
      // The ending analysis, asked for form numbers, names this cell.
      const int count = f_gb_anal(f, g.text, 1);
      bool named = false;
      for (int k = 0; k < count; ++k)
        named = named || (f.anal.candidates[k] == w.id && f.anal.estimate_forms[k] == g.form);
      EXPECT_TRUE(named) << g.text.toStdString() << " is not analysed as form " << g.form;
      EXPECT_TRUE(f_search_finds(f, g.text, w.id)) << g.text.toStdString() << " does not find its headword";
      if (f_verb_form(g.form)) {
        // A text ending in a vowel gets "сь", unless it comes from s_decline; any other text gets
        // "ся".
        const bool vowel = QStringLiteral("аеиоуыэюя").contains(g.text.back());
        const QString reflexive =
            g.text + (vowel && !g.declined ? QStringLiteral("сь") : QStringLiteral("ся"));
        EXPECT_TRUE(f_search_finds(f, reflexive, w.id))
            << reflexive.toStdString() << " does not find its headword";
      }
    }
  }
  EXPECT_GT(tried, 500);

  // The stored forms of the dictionary's words (the numerals apart) that the ending tables alone
  // do not take back to their headword, each with the reason: only the stored form finds them.
  const std::map<QString, const char*> unreachable = {
      {"большая", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большие", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большим", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большими", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"больших", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большого", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большое", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большом", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большому", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"большую", "большой declines with a stressed -ой after ш, a pattern the sample does not have"},
      {"велик", "the short forms of большой have a stem of their own"},
      {"велика", "the short forms of большой have a stem of their own"},
      {"велики", "the short forms of большой have a stem of their own"},
      {"велико", "the short forms of большой have a stem of their own"},
      {"больше", "the comparative of большой has a stem of its own"},
      {"наибольший", "the superlative of большой is made with наи- on another stem"},
      {"наибольшая", "the superlative of большой is made with наи- on another stem"},
      {"наибольшего", "the superlative of большой is made with наи- on another stem"},
      {"наибольшее", "the superlative of большой is made with наи- on another stem"},
      {"наибольшей", "the superlative of большой is made with наи- on another stem"},
      {"наибольшем", "the superlative of большой is made with наи- on another stem"},
      {"наибольшему", "the superlative of большой is made with наи- on another stem"},
      {"наибольшею", "the superlative of большой is made with наи- on another stem"},
      {"наибольшие", "the superlative of большой is made with наи- on another stem"},
      {"наибольшим", "the superlative of большой is made with наи- on another stem"},
      {"наибольшими", "the superlative of большой is made with наи- on another stem"},
      {"наибольших", "the superlative of большой is made with наи- on another stem"},
      {"наибольшую", "the superlative of большой is made with наи- on another stem"},
      {"мамы", "a feminine noun in -а after м: no pattern gives -ы"},
      {"мам", "a feminine noun in -а after м: no pattern gives the empty genitive plural"},
  };
  std::map<QString, int> missed;  // form -> entry
  for (const auto& [cell, text] : source_forms) {
    const int id = cell.first;
    // Only entries 6101 to 6199 and 7101 to 7199 are checked. A text already missed keeps the
    // first entry recorded for it.
    if (!((id >= 6101 && id <= 6199) || (id >= 7101 && id <= 7199)) || missed.count(text) != 0) continue;
    if (!f_search_finds(f, text, id)) missed[text] = id;
  }
  // The check runs both ways, so the unreachable list must match the misses exactly. A form that
  // becomes findable makes the test fail until its line is removed.
  for (const auto& [typed, id] : missed)
    EXPECT_TRUE(unreachable.count(typed) != 0) << typed.toStdString() << " does not find entry " << id;
  for (const auto& [typed, reason] : unreachable)
    EXPECT_TRUE(missed.count(typed) != 0) << typed.toStdString() << " is found after all (" << reason << ")";
  // Ensures the sample keeps a headword for each of these patterns, so none of them goes untested.
  for (const int p : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17})
    EXPECT_TRUE(patterns.count(p) != 0) << "no sample word of pattern " << p;
}

// Runs on the full source, so stored forms are present. Misses are grouped by text, and each
// failure reports the smallest entry id in its group.
TEST_F(SampleRuRoundTrip, EveryStoredFormFindsItsHeadword) {
  TfMain& f = f_start(f_sample_source());
  const std::vector<StoredForm> stored = f_stored_forms(f);
  ASSERT_GT(stored.size(), 1000u);
  std::map<QString, std::set<int>> missed;
  for (const StoredForm& s : stored)
    if (!f_search_finds(f, s.text, s.id)) missed[s.text].insert(s.id);
  for (const auto& [text, ids] : missed)
    ADD_FAILURE() << text.toStdString() << " does not find entry " << *ids.begin();
}

}  // namespace
