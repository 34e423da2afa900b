// What the Japanese form tables share: every form is generated as stem + ending, the ending
// found in the paradigm table inside d7_0 by (class, form code), the stem cut from the written
// form or the reading of the current entry. The written half of a form is looked up with the
// entry's written-form class, the reading half with its conjugation class.
#pragma once

#include <QString>

class TfMain;

namespace data {
struct MainState;
}

// The headword text "written [reading]" cut into its halves; a text without "[" is all written
// form.
struct JpHeadword {
  QString written;
  QString reading;
};
JpHeadword f_jp_split(const QString& text);

// The ending text id of (class, form code), -1 when the paradigm table has no such record.
int f_jp_ending_id(data::MainState& m, int jp_class, int form);

// The ending of (class, form code); empty when absent.
QString f_jp_ending(data::MainState& m, int jp_class, int form);

// The inflecting rest of `text` after its `prefix` characters, less the reference ending. An
// ending longer than that rest leaves the rest whole.
QString f_jp_stem(const QString& text, int prefix, const QString& ending);

// "<p class=MsoNormal>" and the Japanese span opener.
QString f_jp_para(const TfMain& f);

// The beginning of every Japanese page: the page head and the written form, its non-inflecting
// prefix set apart, in an open paragraph.
QString f_jp_title(const TfMain& f, const JpHeadword& word, int prefix);

// Pixels per counted character: the largest integer below 1.4 x F.
int f_jp_width_unit(const TfMain& f);

// The note that names a verb's conjugation group; empty for other classes.
QString f_jp_group_note(int jp_class);
