// The sections of a source. A section starts with its header line "[name]" or "[name argument]"
// and runs to the next header; each of its lines goes to the section's line reader. A new family
// adds its reader (in its own sections_<family>.cpp) and one row to the table in
// section_table.cpp.
#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "mkdict/source_model.h"

namespace mkdict {

struct SourceLine {
  int number = 0;
  QString text;  // without surrounding blanks
};

// Both return the report for a bad argument or line, or nothing when it was taken.
using ArgumentCheck = std::optional<QString> (*)(const QString& argument);
using LineReader = std::optional<QString> (*)(const QString& argument, const SourceLine& line,
                                              Source& source);

struct SectionKind {
  std::string_view name;
  ArgumentCheck check_argument;  // nullptr: the section takes no argument
  LineReader read_line;
};

const std::vector<SectionKind>& f_section_kinds();

// [d53 prefixes]: "S_PRE I_TAN I_MID", one record a line, kept in source order.
std::optional<QString> f_read_d53_prefix(const QString& argument, const SourceLine& line, Source& source);
// [d53 directory]: "MEMBER OFFSET", MEMBER 1 to 17, or "unread1" / "unread2" for the two
// words no reader looks at.
std::optional<QString> f_read_d53_directory(const QString& argument, const SourceLine& line, Source& source);

// [catalogue]: "NUMBER | LOCK | STAMP | WORDS | IDENTITY | OWNER | NAME".
std::optional<QString> f_read_catalogue(const QString& argument, const SourceLine& line, Source& source);

// [level N]: one word or phrase a line, "*" in front for a marked item.
std::optional<QString> f_check_level(const QString& argument);
std::optional<QString> f_read_level(const QString& argument, const SourceLine& line, Source& source);
// [phrasebook CODE]: the lines of the section tagged "lv_" + CODE, written as level lines.
std::optional<QString> f_check_phrasebook(const QString& argument);
std::optional<QString> f_read_phrasebook(const QString& argument, const SourceLine& line, Source& source);

// [omit]: one file name a line; that file is not written.
std::optional<QString> f_read_omit(const QString& argument, const SourceLine& line, Source& source);
// [truncate]: "NAME LENGTH"; that file is cut to its first LENGTH bytes.
std::optional<QString> f_read_truncate(const QString& argument, const SourceLine& line, Source& source);

}  // namespace mkdict
