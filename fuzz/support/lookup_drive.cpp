/*
 * Runs the main window through a fixed list of search texts, each flagged for the Japanese or the
 * other input mode, and reopens dictionary files so later searches read what is on disk now. Every
 * run goes through s_lookup, which resets the user-dictionary switch, picks the input mode, types
 * the text, searches and opens the word-forms step when its button allows.
 */
#include "support/lookup_drive.h"

#include <QPushButton>
#include <array>

#include "data/file_kinds.h"
#include "data/file_slots.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace fuzz_support {

namespace {

struct Lookup {
  const char* text;
  bool japanese;
};

// The list has 12 entries, and s_lookup_run indexes it without a check, so k must be 0 to 11.
const std::array<Lookup, 12> kLookups = {{{"книга", false},
                                          {"книги", false},
                                          {"переписал", false},
                                          {"читался", false},
                                          {"мама читает новую книгу в городе", false},
                                          {"25", false},
                                          {"2024/5/9", false},
                                          {"読む", true},
                                          {"よんだ", true},
                                          {"大きかった", true},
                                          {"ねこ", true},
                                          {"ホン", true}}};

}  // namespace

void s_files_reopen(TfMain& f) {
  data::s_slots_close(f.st);
  data::s_slots_open(f.st);
}

void s_file_reopen(TfMain& f, int slot) {
  // A slot that f_slot_never_opened reports is left closed, as start-up leaves it.
  if (!data::f_slot_never_opened(slot)) data::f_slot_open(f.st, slot);
}

void s_lookup(TfMain& f, const QString& text, bool japanese) {
  // Set to 1 before each search, whatever an earlier step left there.
  f.st.user_dic_switch = 1;
  (japanese ? f.rbInputMode1 : f.rbInputMode0)->setChecked(true);
  f.eInput->setText(text);
  s_find(f);
  if (f.b_henka->isEnabled()) f.b_henka->click();
}

int f_lookup_count() { return static_cast<int>(kLookups.size()); }

void s_lookup_run(TfMain& f, int k) {
  s_lookup(f, QString::fromUtf8(kLookups[k].text), kLookups[k].japanese);
}

void s_lookups_run(TfMain& f) {
  for (int k = 0; k < f_lookup_count(); ++k) s_lookup_run(f, k);
}

// The second text is shorter than entry 4 of kLookups, so this is not a subset of the list.
void s_lookups_run_short(TfMain& f) {
  s_lookup(f, QString::fromUtf8("книги"), false);
  s_lookup(f, QString::fromUtf8("мама читает новую книгу"), false);
  s_lookup(f, QString::fromUtf8("よんだ"), true);
}

}  // namespace fuzz_support
