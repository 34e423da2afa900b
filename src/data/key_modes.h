// f_key_find: the one way the program finds dictionary texts by their letters. The key mode
// names the key encoding, the files and the search; user twins join while the user-dictionary
// switch is on, and every slot switched to a twin is switched back before the call returns.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/main_state.h"

namespace data {

// Exact modes (8, 21, 22, 67, 810, 7 and every other number): the id of the text, 0 when absent.
// Prefix modes (81, 83, 211, 221): with look_ahead 1 the number of items in m.assist, with 0
// the number of keys that begin with the text (standard plus user). Compound modes (710, 720):
// the compound record address of the first key of the range; form numbers in m.scratch.
// -1 for a Japanese-side key (21, 211, 67) with a character of no code, 0 for a Russian-side key
// with a blank; neither reads a file nor touches the look-ahead list. `operation` (0 search,
// 1 append, 2 remove) applies to the user twins of modes 8, 21 and 22 only.
int f_key_find(MainState& m, const QString& text, int key_mode, int operation, int look_ahead);

// Key bytes of `text` in the encoding of `key_mode`; false for a character that gives the
// early result, which then stands in `early`.
bool f_key_bytes(const MainState& m, const QString& text, int key_mode, QByteArray& key, int& early);

}  // namespace data
