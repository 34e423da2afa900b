#include "mkdict/output_names.h"
#include "data/phrasebook_tags.h"
#include "mkdict/text_output.h"
#include "mkdict/writers.h"

namespace mkdict {

bool s_write_level_lists(const Source& source, OutputFolder& out) {
  for (int n = 0; n < 5; ++n) {
    const auto bytes = f_code_page_lines(source.level_lists[static_cast<std::size_t>(n)]);
    if (!bytes) return out.s_fail(f_level_list_name(n) + QStringLiteral(": a line has no CP932 code"));
    if (!out.s_write_bytes(f_level_list_name(n), *bytes)) return false;
  }
  return true;
}

// Every tag once, in table order, each followed directly by its lines; the next tag starts a
// line, so an empty section is its tag right before the next tag. The file ends with CR LF, as
// it does once the program has written it back.
bool s_write_phrasebook(const Source& source, OutputFolder& out) {
  QString text;
  for (const QString& tag : data::f_phrasebook_tags()) {
    text += tag;
    const auto section = source.phrasebook.find(tag);
    if (section == source.phrasebook.end()) continue;
    for (const QString& line : section->second) text += line + QStringLiteral("\r\n");
  }
  if (!text.endsWith(QStringLiteral("\r\n"))) text += QStringLiteral("\r\n");
  return out.s_write_bytes(QLatin1String(kPhrasebookName), f_utf8_bom_text(text));
}

}  // namespace mkdict
