// The text families mkdict writes: a text heap with its id index and, for the families searched
// by their letters, a key-order index ordered as the key search compares (stored code bytes,
// unsigned, a proper prefix first). A source gives a family's texts in a section
// "[texts NAME]", NAME a standard family (d8) or its user twin (du8).
#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "mkdict/output_folder.h"
#include "mkdict/sections.h"
#include "mkdict/source_model.h"

namespace mkdict {

struct TextFamily {
  std::string_view name;  // as in the section header: "d8", "du8", ...
  std::string_view heap;  // base names of its files
  std::string_view id_index;
  std::string_view key_index;  // empty: the family has no key-order index
  int kind;                    // text kind of its texts (alphabet and code width)
  bool description;            // TDscRec records (language byte, 2-byte count) instead of TTextRec
};

// Every family a "[texts NAME]" section can name.
const std::vector<TextFamily>& f_text_families();
const TextFamily* f_text_family(const QString& name);

// [texts NAME]: "ID TEXT" a line (descriptions: "ID LANG TEXT"); the text is the rest of the
// line and may be empty.
std::optional<QString> f_check_texts(const QString& argument);
std::optional<QString> f_read_texts(const QString& argument, const SourceLine& line, Source& source);

// Writes the three (or two) files of one family from the source's texts for it.
bool s_write_text_family(const Source& source, OutputFolder& out, const TextFamily& family);

}  // namespace mkdict
