// Editing one value in the text of an INI settings file, leaving every other line as it is.
#pragma once

#include <QByteArray>

// `ini` with `key` of the group `group` set to `value`: each line "key=..." of that group is
// replaced, or the line is added at the end of the group, or the group is added at the end.
// `value` must need no escaping in the file (letters, digits, points).
QByteArray f_ini_value_set(const QByteArray& ini, const QByteArray& group, const QByteArray& key,
                           const QByteArray& value);
