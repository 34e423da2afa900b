// The analysis of Russian words that are not headwords: stored forms, ending analysis, a
// reflexive ending, affixes. Results go to the lists of f.anal (word_analysis_lists.h), the form
// list f.st.scratch, the analysis kind and, in the listing modes, the hit list.
//
// Analysis kind bits: 64 stored headwords and forms, 32 ending analysis, 16 a reflexive ending
// was stripped, 8 a suffix, 4 a stored compound after a prefix, 2 a second prefix, 1 a prefix.
#pragma once

#include <QString>

class TfMain;

// False for a word longer than any key the files can hold (kMaxKeyCharacters). Such a word is
// not analysed: it is typed text without blanks, not a word, and its splits cost time for each
// character.
bool f_analysable(const QString& word);

// The driver. `word` is lower case (as f_ru_key leaves it). Analysis flag 1 records a form
// number per candidate; list mode 0 lists nothing, 1 lists and shows the first hit's entry.
// The result starts with the candidate count in three digits; when the word as typed was found
// by the stored forms or the ending analysis, the analysis kind follows.
QString f_word_anal(TfMain& f, const QString& word, int analysis_flag, int list_mode);

// Stored forms, else the ending analysis; then, unless list mode is 0, the listing: prefix +
// headword (or `shown`, cased like the headword) + suffix on the hit list. List mode 2 and above
// keep only headwords spelt exactly `word`; 2 keeps them without listing. The number kept.
int f_base_forms(TfMain& f, const QString& word, const QString& prefix, const QString& suffix,
                 int analysis_flag, int list_mode, const QString& shown);

// The headwords spelt `word` (with their dictionary-form numbers), then the entries that have it
// as a stored form (the first such form each); their number. Sets f.anal.word_id.
int f_form_base(TfMain& f, const QString& word);

// True when one of the first `count` entries of the base-word list (selector 0) or the estimate
// list (any other selector) is `id`, with form `form` when compare_forms is non-zero.
bool f_cand_has(TfMain& f, int count, int id, int form, int selector, int compare_forms);

// The ending analysis: the entries whose paradigm has `word` as a form. With analysis flag 1 the
// form list holds each candidate's form number and an entry occurs once per form; with 0 the
// form list is left alone and each entry occurs once. The number of candidates.
int f_gb_anal(TfMain& f, const QString& word, int analysis_flag);

// A participle or superlative traced back to its verb or adjective: `rebuilt` is the dictionary
// form of the typed form's paradigm. Appends to the base-word and estimate lists; returns the
// estimate list's length.
int f_gb_anal_sp(TfMain& f, const QString& rebuilt, int form, int form_count, int dictionary_form,
                 int pattern, int ending_id, int analysis_flag);

// Affixes. Mode 0 counts (suffix, then prefixes), mode -1 counts prefixes only (a stem whose
// reflexive ending `reflexive` was stripped), both returning the count in three digits; mode 1
// returns the HTML notes on the affixes found. A prefix with a stored compound lists one hit
// with id -2.
QString f_affix_anal(TfMain& f, const QString& word, int mode, int analysis_flag, int list_mode,
                     const QString& reflexive);

// One paragraph on one affix. Kind 1 and 3 are prefixes; any other kind names the forms of the
// form list (at most 20) and, for kind 5, a second line. At most 20 note lines (":"-separated).
QString f_affix_html(TfMain& f, const QString& affix, int part_of_speech, const QString& first_line,
                     const QString& second_line, const QString& note, int kind);

// The paragraph on the reflexive suffix -ся/-сь.
QString f_sja_note(TfMain& f);
