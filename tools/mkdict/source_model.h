// What a source describes, after reading and before any file is written. Each family keeps its
// own part; a writer reads only the part of its family. Values are checked against their field
// widths while reading, so writers can write them as they stand.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "mkdict/entry_source_model.h"
#include "mkdict/analysis_source.h"
#include "mkdict/lexicon_source.h"

namespace mkdict {

// One record of d53_0, in source order.
struct PrefixRecord {
  int s_pre = 0;
  int i_tan = 0;
  int i_mid = 0;
};

// The sub-table directory behind the d53_0 records: the 17 offsets (member 1 at index 0) and
// the two words no reader looks at.
struct SectionDirSource {
  std::array<int, 17> member{};
  int unread1 = 0;
  int unread2 = 0;
  std::set<QString> given;  // member names the source set, so none is set twice
};

// One user dictionary of the catalogue: a display name and the fields of its attribute line.
struct CatalogueEntry {
  int number = 0;
  QString lock;   // "0" or "1"
  QString stamp;  // 14 digits
  int words = 0;
  QString identity;  // 39 characters
  QString owner;
  QString name;
};

// A file the source asks to cut short, named as in the source.
struct Truncation {
  QString name;
  qint64 length = 0;
  int line = 0;  // for the report when the file is shorter than that
};

// One text of a text family ("[texts NAME]"), in source order.
struct SourceText {
  int id = 0;
  int lang = 0;  // descriptions only
  QString text;
  int line = 0;
};

// The texts of one family, and their ids, so a repeated id is found at once.
struct TextFamilySource {
  std::vector<SourceText> texts;
  std::set<int> ids;
};

struct Source {
  std::vector<PrefixRecord> d53_prefixes;
  SectionDirSource d53_directory;
  std::vector<CatalogueEntry> catalogue;
  // Item lines as stored: "* " + word for a marked item, two blanks + word otherwise.
  std::array<QStringList, 5> level_lists;
  std::map<QString, QStringList> phrasebook;  // section tag -> item lines
  QStringList omitted;                        // names of files not to write
  std::vector<Truncation> truncations;
  std::map<QString, TextFamilySource> texts;  // family name ("d8", "du8", ...) -> its texts
  EntrySource entries;                        // headwords, phrases and their words
  AnalysisSource analysis;                    // Russian ending and affix tables
  LexiconSource lexicon;                      // translations, Japanese words, forms, endings, user twins
};

}  // namespace mkdict
