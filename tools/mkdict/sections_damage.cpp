/*
 * Reads the omit and truncate sections, which name output files that mkdict should leave out or
 * cut short. Both readers accept a name only when f_output_path knows it, so each name is checked
 * as soon as its line is read. Omitted names go to source.omitted; truncations keep the name, the
 * length and the source line number.
 */
#include "mkdict/output_names.h"
#include "mkdict/sections.h"
#include "mkdict/source_fields.h"

namespace mkdict {

namespace {

// A name passes only when f_output_path gives a non-empty path for it.
std::optional<QString> f_check_name(const QString& name) {
  if (!f_output_path(name).isEmpty()) return std::nullopt;
  return QStringLiteral(
             "\"%1\" is not a file mkdict writes (give a base name such as d53_0, du8_0, dc_0, "
             "lv_0, lv_mast or sample.htm)")
      .arg(name);
}

}  // namespace

std::optional<QString> f_read_omit(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  if (fields.size() != 1) return QStringLiteral("an omit line holds one file name");
  if (auto error = f_check_name(fields[0])) return error;
  // Names are appended as written, with no check for one given before.
  source.omitted << fields[0];
  return std::nullopt;
}

std::optional<QString> f_read_truncate(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  if (fields.size() != 2) return QStringLiteral("a truncate line needs two fields: NAME LENGTH");
  if (auto error = f_check_name(fields[0])) return error;
  const auto length = f_field_number(fields[1], 4);
  if (!length) return QStringLiteral("LENGTH \"%1\" is not a number").arg(fields[1]);
  // The line number is kept so that a later report can point at this line when the file turns out
  // to be shorter than LENGTH. LENGTH is a 4-byte field, so it is below 2^31.
  source.truncations.push_back({fields[0], *length, line.number});
  return std::nullopt;
}

}  // namespace mkdict
