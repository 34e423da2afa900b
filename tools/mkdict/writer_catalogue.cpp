#include "data/file_kinds.h"
#include "mkdict/catalogue_line.h"
#include "mkdict/text_output.h"
#include "mkdict/writers.h"

namespace mkdict {

// Both files as the program saves them: UTF-8 with the byte-order mark, CR LF after every line;
// an empty catalogue is the mark alone.
bool s_write_catalogue(const Source& source, OutputFolder& out) {
  QStringList names;
  QStringList attributes;
  for (const CatalogueEntry& entry : source.catalogue) {
    names << entry.name;
    attributes << f_attribute_line(entry);
  }
  const auto latin1 = [](std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  };
  return out.s_write_bytes(latin1(data::kCatalogueNames), f_utf8_bom_lines(names)) &&
         out.s_write_bytes(latin1(data::kCatalogueAttributes), f_utf8_bom_lines(attributes));
}

}  // namespace mkdict
