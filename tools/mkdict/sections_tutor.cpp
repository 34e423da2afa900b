/*
 * Reads the tutor lists: level lists 0 to 4 and phrasebook sections. Both turn a source line into
 * a stored item line with f_item_line. Each section kind pairs a check of the header argument with
 * a line reader. Level items must also convert to the system code page. Phrasebook items are filed
 * under the tag "lv_" + argument, which must be one of data::f_phrasebook_tags.
 */
#include "data/phrasebook_tags.h"
#include "mkdict/sections.h"
#include "mkdict/source_fields.h"
#include "mkdict/text_output.h"

namespace mkdict {

namespace {

QString f_tag(const QString& code) { return QStringLiteral("lv_") + code; }

}  // namespace

// Only one character from '0' to '4' passes, so "04" and "5" are refused.
std::optional<QString> f_check_level(const QString& argument) {
  if (argument.size() == 1 && argument[0] >= QLatin1Char('0') && argument[0] <= QLatin1Char('4'))
    return std::nullopt;
  return QStringLiteral("level \"%1\" is not 0 to 4").arg(argument);
}

std::optional<QString> f_read_level(const QString& argument, const SourceLine& line, Source& source) {
  const QString item = f_item_line(line.text);
  // The level lists are stored in the system code page; refuse here, where the line is known.
  if (!f_code_page_bytes(item))
    return QStringLiteral("\"%1\" cannot be written in the system code page (CP932)").arg(line.text);
  // Since f_check_level passed, toInt gives 0 to 4, a valid index into the five level lists.
  source.level_lists[static_cast<std::size_t>(argument.toInt())] << item;
  return std::nullopt;
}

std::optional<QString> f_check_phrasebook(const QString& argument) {
  // The argument "x" passes when "lv_x" is among data::f_phrasebook_tags.
  if (data::f_phrasebook_tags().contains(f_tag(argument))) return std::nullopt;
  return QStringLiteral("\"%1\" is no phrasebook section (its tag %2 is not in the master)")
      .arg(argument, f_tag(argument));
}

std::optional<QString> f_read_phrasebook(const QString& argument, const SourceLine& line, Source& source) {
  // Items are appended under the tag in source order.
  source.phrasebook[f_tag(argument)] << f_item_line(line.text);
  return std::nullopt;
}

}  // namespace mkdict
