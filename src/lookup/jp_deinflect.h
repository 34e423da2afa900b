// The Japanese lookup: a typed text found as a stored written form or kana reading, or, as an
// inflected form, rebuilt into the dictionary forms of the conjugation classes whose paradigms
// hold its ending.
#pragma once

#include <QString>

#include "data/be_io.h"

class TfMain;

// Kind 21 looks `text` up as a kana reading, 22 as a written form. Hits fill lbWordSelect
// ("word [reading]") and lbSelect, the first is shown and counted; none sets the counter to
// "[0/0]". The number of hits. A de-inflected written form leaves the conjugation class of
// each listed headword in f.entry.jp_class.
int f_jp_deinflect(TfMain& f, const QString& text, int kind);

// Lists every headword of `text_id` through `index` (d61_3 for a reading, d61_2 for a written
// form; records of id and address into `words`). When the index gives a record and `keep` is
// 0, the hit list is cleared first and gets the Japanese font. The number listed.
int f_jp_list_hits(TfMain& f, data::BinaryFile& words, data::BinaryFile& index, int text_id, int keep);

// True when lbSelect holds the id.
bool f_select_has(TfMain& f, int id);
