/*
 * Converts a maintenance edit's text to an int after trimming blanks; on failure it shows a
 * message quoting the untrimmed text and returns nothing.
 */
#include "datacheck/int_edit.h"

#include "platform/core/dialogs.h"

std::optional<int> f_edit_int(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (ok) return value;
  platform::dialogs().message(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
  return std::nullopt;
}
