// Key families: a text heap with an id index and a key-order index over it. The key-order index
// holds (id, address) entries ordered by the stored codes of the text at the address, compared
// as unsigned bytes (a proper prefix comes first). These are the searches over such an index;
// f_key_find (key_modes.h) builds the key bytes and picks the files.
//
// Keys and heap records hold at most 255 characters (one length byte): a longer search key is
// never found, never listed and never appended.
#pragma once

#include <QByteArray>

#include "data/be_io.h"
#include "data/main_state.h"

namespace data {

// The longest key (in characters) the one-byte length of a stored text can give.
constexpr int kMaxKeyCharacters = 255;

// One key-order entry and its key, as f_key_at reads it.
struct KeyEntry {
  int id = 0;
  int address = 0;
  int count = 0;     // characters of the key
  QByteArray codes;  // count x width code bytes
};

// 2 / -2: the search key is greater / smaller at the first differing byte; with the common part
// equal: 1 when the stored key is shorter, -1 when the search key is shorter, 0 when equal.
int f_key_cmp(const char* search, int search_length, const char* stored, int stored_count, int width);

// Reads entry `position` (1-based) of the key-order index whose count is at index_base, and its
// key from the heap at heap_base + address. The address, or -1 when a read ran short (then
// `entry` is not to be used).
int f_key_at(BinaryFile& heap, int heap_base, BinaryFile& index, int index_base, int position,
             int entry_width, int width, KeyEntry& entry);

// Exact search of `key` (code bytes). Operation 0 searches; 1 appends a missing key (user twins
// only, and only while the user-dictionary switch is on): heap record, id index entry with the
// next user id, key-order entry at its place; 2 removes a found key's two index entries (the heap
// record stays). The id, or 0 when the key is missing (and not appended).
int f_key_seek(MainState& m, BinaryFile& heap, int heap_base, BinaryFile& id_index, BinaryFile& key_index,
               int index_base, const QByteArray& key, int width, int operation);

// Prefix search. Side 1 (Russian-side) or 2 (Japanese-side) with the code width picks how listed
// keys are decoded. Mode 0: the number of keys that begin with `key`. Mode 1: adds look-ahead
// items to m.assist (whole keys and "*" stems, no repeat of the last item listed) and returns the
// items so far; 0 when no key begins with `key`. Mode 2 (entries of 14 bytes): the form numbers
// of the keys equal to `key` go to m.scratch, ended by 0; returns the record address of the
// range's first entry.
int f_key_range(MainState& m, BinaryFile& heap, int heap_base, BinaryFile& key_index, int index_base,
                int entry_width, const QByteArray& key, int side, int width, int items_so_far, int mode);

// Shows (1) or hides (0) the look-ahead list and its close button.
void s_assist_show(MainState& m, int show);

// Empties the look-ahead list and asks for the font of the input language.
void s_assist_font(MainState& m);

}  // namespace data
