// Every form the Japanese word-forms tables build for the bundled sample's verbs and adjectives,
// typed into the search box, finds its word again through the de-inflection.
#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "lookup/lookup_fixture.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "wordforms/jp_paradigm.h"

namespace {

using lookup_testing::LookupTest;
using testing_support::f_items;
using testing_support::f_sample_source;

// The form codes of the tables: the adjective grid, the verb grid (with its plain negative
// past 0x0C1D, and the derived verbs that only the search uses) and the six bases with their variants.
const std::vector<int> kAdjectiveForms = {0x0818, 0x0819, 0x081A, 0x081B, 0x081C, 0x081D, 0x081E,
                                          0x081F, 0x0820, 0x0821, 0x0824, 0x0825, 0x0810, 0x0910,
                                          0x0948, 0x0840, 0x0841, 0x0848, 0x0849, 0x084A, 0x084B,
                                          0x07EC, 0x07ED, 0x07EE, 0x07EF, 0x0828, 0x0829, 0x0858};
const std::vector<int> kVerbForms = {0x0C18, 0x0C19, 0x0C1A, 0x0C1B, 0x0C1C, 0x0C1D, 0x0C1E, 0x0C1F, 0x0C20,
                                     0x0C21, 0x0C22, 0x0C23, 0x0C24, 0x0C25, 0x0C26, 0x0C27, 0x0C38, 0x0C39,
                                     0x0C3A, 0x0C30, 0x0C31, 0x0C40, 0x0C41, 0x0C48, 0x0C49, 0x0C4A, 0x0C4B,
                                     0x0C50, 0x0C51, 0x0C28, 0x0C29, 0x0C60, 0x0C61, 0x0C58,
                                     // potential, passive, causative, たい-form: found, shown by no table
                                     0x0C68, 0x0C70, 0x0C78, 0x0C80};
const std::vector<int> kBaseForms = {0x1C08, 0x1D08, 0x1C10, 0x1D10, 0x1E10, 0x1C18,
                                     0x1D18, 0x1C20, 0x1D20, 0x1C28, 0x1C30, 0x1D30};

bool f_adjective_class(int k) { return (k >= 21 && k <= 24) || k == 26; }
bool f_verb_class(int k) { return k >= 101 && k <= 199; }
bool f_auxiliary_class(int k) { return k >= 201 && k <= 299; }

struct JpWord {
  int id = 0;
  QString written, reading;
  int reading_class = 0, written_class = 0, written_prefix = 0, reading_prefix = 0;
};

// The inflecting words of d61_0, in id order.
std::vector<JpWord> f_inflecting_words(TfMain& f) {
  data::MainState& m = f.st;
  data::BinaryFile& file = m.slot[data::d61_0];
  file.clear_failure();
  file.seek(0);
  const int count = data::f_be_read(4, file);
  std::vector<JpWord> words;
  for (int n = 0; n < count; ++n) {
    JpWord w;
    w.id = data::f_be_read(4, file);
    const int written_id = data::f_be_read(4, file);
    const int reading_id = data::f_be_read(4, file);
    file.skip(1);
    w.reading_class = data::f_be_read(2, file);
    file.skip(4);
    w.written_class = data::f_be_read(2, file);
    w.written_prefix = data::f_be_read(1, file);
    w.reading_prefix = data::f_be_read(1, file);
    const auto pos = file.tell();
    w.written = data::f_text_read(m, written_id, 22);
    w.reading = data::f_text_read(m, reading_id, 21);
    file.seek(pos);
    const int k = w.reading_class;
    if (f_adjective_class(k) || f_verb_class(k) || f_auxiliary_class(k)) words.push_back(w);
  }
  return words;
}

int f_reference_form(int k) {
  if (f_auxiliary_class(k)) return 0x1C18;
  if (k == 23) return 0x0824;
  return f_adjective_class(k) ? 0x0818 : 0x0C18;
}

const std::vector<int>& f_forms(int k) {
  if (f_auxiliary_class(k)) return kBaseForms;
  return f_adjective_class(k) ? kAdjectiveForms : kVerbForms;
}

// One half of every form the word's class has: prefix + stem + ending, as the tables build it.
QStringList f_generated(TfMain& f, const QString& text, int prefix, int k) {
  const QString stem = f_jp_stem(text, prefix, f_jp_ending(f.st, k, f_reference_form(k)));
  QStringList forms;
  for (const int form : f_forms(k))
    if (f_jp_ending_id(f.st, k, form) >= 1) {
      const QString typed = text.left(prefix) + stem + f_jp_ending(f.st, k, form);
      if (!forms.contains(typed)) forms << typed;
    }
  return forms;
}

class SampleRoundTrip : public LookupTest {};

TEST_F(SampleRoundTrip, EveryGeneratedFormFindsItsWord) {
  TfMain& f = f_start(f_sample_source());
  // The forms the de-inflection cannot reach, each with the reason.
  const std::map<QString, const char*> unreachable = {
      // The bare stem is the form: the split never tries an empty ending. (The reading き of
      // 来る has an ending of its own, so it is found.)
      {"食べ", "suspensive of class 122 is the bare stem"},
      {"たべ", "suspensive of class 122 is the bare stem"},
      {"見", "suspensive of class 122 is the bare stem"},
      {"み", "suspensive of class 122 is the bare stem"},
      {"読み終え", "suspensive of class 122 is the bare stem"},
      {"よみおえ", "suspensive of class 122 is the bare stem"},
      {"教え", "suspensive of class 122 is the bare stem"},
      {"おしえ", "suspensive of class 122 is the bare stem"},
      {"訪ね", "suspensive of class 122 is the bare stem"},
      {"たずね", "suspensive of class 122 is the bare stem"},
      {"来", "suspensive of the written class 162 is the bare stem"},
      // 良い [いい]: the reading's class 26 has no dictionary-form number.
      {"よくない", "class 26 has no dictionary form"},
      {"いいです", "class 26 has no dictionary form"},
      {"よくありません", "class 26 has no dictionary form"},
      {"よかった", "class 26 has no dictionary form"},
      {"よくなかった", "class 26 has no dictionary form"},
      {"よかったです", "class 26 has no dictionary form"},
      {"よくありませんでした", "class 26 has no dictionary form"},
      {"よかっ", "class 26 has no dictionary form"},
      {"よく", "class 26 has no dictionary form"},
      {"よくなく", "class 26 has no dictionary form"},
      {"よくて", "class 26 has no dictionary form"},
      {"よくなくて", "class 26 has no dictionary form"},
      {"よかったら", "class 26 has no dictionary form"},
      {"よくなかったら", "class 26 has no dictionary form"},
      {"よければ", "class 26 has no dictionary form"},
      {"よくなければ", "class 26 has no dictionary form"},
      {"よさ", "class 26 has no dictionary form"},
  };
  const std::vector<JpWord> words = f_inflecting_words(f);
  ASSERT_GE(words.size(), 30u);
  std::set<int> classes;
  std::map<QString, QString> missed;  // form -> word
  int tried = 0;
  for (const JpWord& w : words) {
    classes.insert(w.reading_class);
    const QStringList forms = f_generated(f, w.written, w.written_prefix, w.written_class) +
                              f_generated(f, w.reading, w.reading_prefix, w.reading_class);
    for (const QString& typed : forms) {
      // A search that finds nothing leaves the hit list as it was.
      f.lbSelect->clear();
      f.eInput->setText(typed);
      s_find(f);
      ++tried;
      if (!f_items(*f.lbSelect).contains(QString::number(w.id)))
        missed[typed] = w.written + " [" + w.reading + "]";
    }
  }
  EXPECT_GT(tried, 1000);
  // Every class of the tables has a word.
  for (const int k : {21,  22,  23,  24,  26,  101, 102, 103, 104, 105, 106, 107, 108, 109,
                      110, 111, 122, 160, 161, 163, 170, 201, 202, 203, 204, 205, 206, 207})
    EXPECT_TRUE(classes.count(k) != 0) << k;
  for (const auto& [typed, word] : missed)
    EXPECT_TRUE(unreachable.count(typed) != 0)
        << typed.toStdString() << " does not find " << word.toStdString();
  for (const auto& [typed, reason] : unreachable)
    EXPECT_TRUE(missed.count(typed) != 0) << typed.toStdString() << " is found after all (" << reason << ")";
}

// A derived verb form lists the verb and shows the verb's own entry: its dictionary form and
// reading, its class (the word-forms window dispatches on it), and no name of the derived form.
TEST_F(SampleRoundTrip, DerivedFormsShowTheVerbsEntry) {
  TfMain& f = f_start(f_sample_source());
  const struct {
    const char* typed;
    const char* hit;
    int jp_class;
  } cases[] = {
      {"読める", "読む [よむ]", 108},
      {"よまれる", "読む [よむ]", 108},
      {"書かせる", "書く [かく]", 102},
      {"食べたい", "食べる [たべる]", 122},
      {"勉強できる", "勉強する [べんきょうする]", 160},
      {"こさせる", "来る [くる]", 161},
      {"感じられる", "感ずる [かんずる]", 163},
      {"おもんじた", "重んずる [おもんずる]", 163},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.lbSelect->clear();
    f.eInput->setText(QString::fromUtf8(c.typed));
    s_find(f);
    ASSERT_FALSE(f_items(*f.lbWordSelect).isEmpty());
    EXPECT_EQ(f_items(*f.lbWordSelect).value(0), QString::fromUtf8(c.hit));
    EXPECT_EQ(f.entry.jp_entry_flag, 1);
    EXPECT_EQ(f.entry.text, QString::fromUtf8(c.hit));
    EXPECT_EQ(f.entry.jp_class, c.jp_class);
    const QString page =
        QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm")));
    EXPECT_TRUE(page.contains(QString::fromUtf8(c.hit).section(u' ', 0, 0))) << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromUtf8(c.typed))) << page.toStdString();
  }
}

}  // namespace
