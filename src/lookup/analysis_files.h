// Small readers that the word analysis shares: the user twins of the headword files, the
// ending tables and the affix records inside the d7 files.
#pragma once

#include <QString>
#include <vector>

#include "data/main_state.h"

namespace analysis {

// Points the d1_0 and d1_2 slots at their user twins while it lives, when `user` is true.
class HeadwordTwins {
 public:
  HeadwordTwins(data::MainState& m, bool user);
  ~HeadwordTwins();
  HeadwordTwins(const HeadwordTwins&) = delete;
  HeadwordTwins& operator=(const HeadwordTwins&) = delete;

 private:
  data::MainState& m_;
  bool user_;
};

// True for an id of the user range while the user-dictionary switch is on.
bool f_is_user(const data::MainState& m, int id);

// The d1_0 addresses of the headwords whose word text is `word_id`, in d1_2 order (read from the
// slot as it stands).
std::vector<int> f_headword_addresses(data::MainState& m, int word_id);

// The inflection type of pattern `pattern` and its head: form count and dictionary-form number;
// false when the pattern has no type or the type no head.
bool f_type_head(data::MainState& m, int pattern, int& type, int& form_count, int& dictionary_form);

// The ending id of the pattern's form, or a value below 1 when the table has none.
int f_pattern_ending(data::MainState& m, int pattern, int form);

// The d5a_0 addresses of the ending-table records of an ending id, in d5a_2 order.
std::vector<int> f_ending_records(data::MainState& m, int ending_id);

// `stem` + `ending`, and in a reflexive pass "сь" after "ти", else "ся".
QString f_rebuilt(const QString& stem, const QString& ending, bool reflexive);

// True when the word ends in "ся" or "сь".
bool f_has_reflexive(const QString& word);

// An affix or compound record (the texts decoded); false when it does not lie in the file.
struct CompoundRecord {
  QString tanj;
  int accent = 0;
  int sc_hin = 0;
  QString jp_tr;
};
bool f_compound_read(data::MainState& m, int member, int address, CompoundRecord& record);

// The prefix kind and note that stand behind a key just found with key mode 810.
bool f_gloss_tail(data::MainState& m, int& hin, QString& note);

}  // namespace analysis
