// The translation, Japanese word, word form and Japanese ending parts of a source, and the user
// twins of the headword, phrase, translation and Japanese word families. Every id is the
// source's own.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "mkdict/entry_source_model.h"

namespace mkdict {

struct Source;
struct SourceLine;

// One translation record: its fields and the Japanese text (the rest of the line).
struct TranslationLine {
  int i_mid = 0;
  int s_r2j = 0;
  int i_mid_jp = 0;
  int i_dsc = 0;
  int category = 0;  // 0: no category byte
  QString text;
  int line = 0;
};

// One Japanese ending (text kind 27): its id and kana text.
struct JpEndingLine {
  int id = 0;
  QString text;
  int line = 0;
};

struct LexiconSource {
  std::vector<TranslationLine> translations;
  std::vector<TranslationLine> user_translations;
  std::vector<EntryLine> jp_words;  // TJpWordRec fields
  std::vector<EntryLine> user_jp_words;
  std::vector<EntryLine> forms;           // TFormRec fields
  std::vector<EntryLine> user_headwords;  // as [headwords]
  std::vector<EntryLine> user_phrases;    // as [phrases]
  std::vector<EntryLine> user_phrase_words;
  std::vector<JpEndingLine> jp_endings;
  std::vector<EntryLine> jp_paradigms;  // CLASS FORM ENDING_ID
};

// [translations] and [user translations]: "I_MID S_R2J I_MID_JP I_DSC CATEGORY TEXT".
std::optional<QString> f_read_translation(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_user_translation(const QString& argument, const SourceLine& line,
                                               Source& source);
// [jp words] and [user jp words]: "I_MID_JP I_TAN_H I_TAN_F C_HIN_JP S_PT_JP I_VOICE S_PT_JP2
// C_STEM_H C_STEM_F", at least the first three.
std::optional<QString> f_read_jp_word(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_user_jp_word(const QString& argument, const SourceLine& line, Source& source);
// [forms]: "I_MID S_HEN I_TAN S_RIK S_RIK2 S_PRE I_VOICE", at least the first three.
std::optional<QString> f_read_form(const QString& argument, const SourceLine& line, Source& source);
// [user headwords], [user phrases], [user phrase words]: as their standard sections.
std::optional<QString> f_read_user_headword(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_user_phrase(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_user_phrase_word(const QString& argument, const SourceLine& line,
                                               Source& source);
// [jp endings]: "ID TEXT"; [jp paradigms]: "CLASS FORM ENDING_ID".
std::optional<QString> f_read_jp_ending(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_jp_paradigm(const QString& argument, const SourceLine& line, Source& source);

}  // namespace mkdict
