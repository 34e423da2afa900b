// The three search histories as searches add to them. Each list holds its newest text first;
// the main window loads them at start-up and saves them at shut-down.
#pragma once

#include <QString>

class TfMain;

// History kinds: the Russian, the Japanese and the reading history (every other kind).
inline constexpr int kHistoryRu = 0;
inline constexpr int kHistoryJp = 1;
inline constexpr int kHistoryYomi = 2;

// Adds `text` to the history of `kind`, unless the history-recording switch is 0. The text loses
// every CR and LF (the history files hold one entry a line) and is trimmed of characters up to
// U+0020 at both ends. Entries past the list's limit (the position of ud_his_max_rus, _jpn or
// _yomi, an index bound) are removed, except those equal to the text; a text already present
// stays where it is, a new one goes on top. Equality is exact.
void s_history_add(TfMain& f, const QString& text, int kind);
