/*
 * Holds a fixed table of text families, each with a name, up to three file names, a number and a
 * flag, and looks a family up by name with a linear scan. An empty third file name marks a family
 * that has only two files.
 */
#include "mkdict/text_families.h"

namespace mkdict {

const std::vector<TextFamily>& f_text_families() {
  static const std::vector<TextFamily> families = {
      {"d8", "d8_0", "d8_1", "d8_2", 8, false},
      {"du8", "du8_0", "du8_1", "du8_2", 8, false},
      {"d682", "d682_0", "d682_1", "d682_2", 21, false},
      {"du682", "du682_0", "du682_1", "du682_2", 21, false},
      {"d681", "d681_0", "d681_1", "d681_2", 22, false},
      {"du681", "du681_0", "du681_1", "du681_2", 22, false},
      {"d7", "d7_0", "d7_1", "d7_2", 7, false},
      {"d05", "d05_0", "d05_1", "", 115, false},
      {"d04", "d04_0", "d04_1", "", 22, true},
      {"du04", "du04_0", "du04_1", "", 22, true},
  };
  return families;
}

const TextFamily* f_text_family(const QString& name) {
  for (const TextFamily& f : f_text_families())
    if (name == QLatin1String(f.name.data(), static_cast<qsizetype>(f.name.size()))) return &f;
  return nullptr;
}

}  // namespace mkdict
