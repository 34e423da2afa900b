// The source sections of the headword family: each line gives a record's fields in order.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "mkdict/sections.h"

namespace mkdict {

struct EntryField {
  const char* name;
  int width;
};

// The field lists: THeadwordRec's fields; TPhraseRec's without n_tan (the number of the
// phrase's words); TPhraseWordRec's.
const std::vector<EntryField>& f_headword_fields();
const std::vector<EntryField>& f_phrase_fields();
const std::vector<EntryField>& f_phrase_word_fields();
// TJpWordRec's fields; TFormRec's.
const std::vector<EntryField>& f_jp_word_fields();
const std::vector<EntryField>& f_form_fields();

// Reads the line's numbers into a record of the field list: at least `required` of them.
std::optional<QString> f_read_entry_line(const std::vector<EntryField>& fields, int required,
                                         const SourceLine& line, std::vector<EntryLine>& into);

// [headwords]: "I_MID I_GEN C_HIN S_PT S_PT_H S_RIK S_RIK2 I_HYJ C_LIVE KEIMEI_PTN I_MID_IMPF
// I_MID_PF I_MID_GEN I_ABBREV I_DSC I_VOICE I_YOMI", at least I_MID and I_GEN.
std::optional<QString> f_read_headword(const QString& argument, const SourceLine& line, Source& source);
// [phrases]: "I_MID_M C_HIN HYPHEN N_MAIN I_ABBREV I_DSC I_YOMI I_VOICE", at least I_MID_M.
std::optional<QString> f_read_phrase(const QString& argument, const SourceLine& line, Source& source);
// [phrase words]: "I_MID_M N_SER I_TAN I_MID I_HYJ S_HEN S_RIK S_RIK2", at least the first three.
std::optional<QString> f_read_phrase_word(const QString& argument, const SourceLine& line, Source& source);

}  // namespace mkdict
