// Integer values of the maintenance page's edits.
#pragma once

#include <QString>
#include <optional>

// The integer a maintenance edit holds (blanks around it allowed). For any other text the
// toolkit's conversion error is shown and nothing comes back: the handler stops there.
std::optional<int> f_edit_int(const QString& text);
