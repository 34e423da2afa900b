// The source of the Russian ending and affix tables: pattern types, ending records, type heads
// (d4c_0, d5a_0, d5a_2 and the type heads in d7), prefixes, compounds and suffixes (the d81,
// d71 and d72 tables in d7).
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "mkdict/entry_source_model.h"

namespace mkdict {

struct Source;
struct SourceLine;

// A prefix: "ID HIN TEXT | NOTE".
struct GlossLine {
  int id = 0;
  int hin = 0;
  QString text;
  QString note;
};

// A compound or suffix: "ID S_HEN[,S_HEN...] KEY ACCENT SC_HIN TANJ | NOTE". One record, and one
// key entry per form number, all with this key text.
struct AffixLine {
  int id = 0;
  std::vector<int> forms;
  QString key;
  int accent = 0;
  int sc_hin = 0;
  QString tanj;
  QString note;
};

struct AnalysisSource {
  std::vector<EntryLine> pattern_types;  // S_PT_H C_HEP
  std::vector<EntryLine> endings;        // S_PT_H S_HEN I_GB S_PRE
  std::vector<EntryLine> type_heads;     // C_HEP FORM_COUNT DICT_FORM
  std::vector<GlossLine> prefixes;
  std::vector<AffixLine> compounds;
  std::vector<AffixLine> suffixes;
  bool f_has_d7_tables() const {
    return !type_heads.empty() || !prefixes.empty() || !compounds.empty() || !suffixes.empty();
  }
};

std::optional<QString> f_read_pattern_type(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_ending(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_type_head(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_prefix(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_compound(const QString& argument, const SourceLine& line, Source& source);
std::optional<QString> f_read_suffix(const QString& argument, const SourceLine& line, Source& source);

}  // namespace mkdict
