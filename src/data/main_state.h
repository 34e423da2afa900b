// The part of the main window's state that the data layer reads and writes. The main window
// (TfMain) owns one; every data function takes it first.
#pragma once

#include "data/alphabet_table.h"
#include "data/file_kinds.h"
#include "data/headword_state.h"
#include "data/html_parts.h"
#include "data/voice_state.h"
#include "platform/core/binary_file.h"
#include "platform/core/paths.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace data {

struct DscIndexes;  // descriptions.cpp

// Sub-table offsets read from the directory behind the records of d53_0; member k of the
// directory is sub_table[k - 1].
using SubTableOffsets = std::array<int, 17>;

// The look-ahead list as the key search fills it. The main window mirrors it on lbAssistSelect
// and b_AssistSelect after each search: the items, the visibility of both controls, and, when
// font_reset is set, the font of the input language (set it, then clear the flag).
struct AssistList {
  QStringList items;
  bool shown = false;
  bool font_reset = false;
};

struct MainState {
  // Switches.
  unsigned char user_dic_switch = 0;       // non-zero: searches include the user twins
  unsigned char history_switch = 0;        // non-zero: searches enter the histories
  unsigned char tutor_lookup_flag = 0;
  unsigned char not_installed = 0;
  unsigned char lang_flag = 0;             // interface language: 1 Japanese, 0 English
  bool string_shift_mode = false;          // rbAndroid checked: f_pos/f_copy shift by one
  // The installation folder was found replaced while running: nothing more is written there.
  bool folder_replaced = false;

  // Id bounds (fixed at start-up).
  int user_entry_base = 0;
  int user_phrase_base = 0;

  // Folders and paths. The installation folder ends with "/"; the data folder is its "voice/".
  QString install_folder;
  std::array<QString, kSlotCount> file_path{};          // file path table
  std::array<QString, kUserFileCount> user_file_path{};  // user file path table

  // The file slots, one per standard file; each holds the standard file, its user twin or nothing.
  std::array<platform::BinaryFile, kSlotCount> slot{};

  SubTableOffsets sub_table{};

  // Range result lists, filled by the range search and read by its caller at once.
  std::vector<int> range_record;
  std::vector<int> range_value;
  std::vector<int> range_byte;
  std::vector<int> range_address;

  // Capital mask of the word typed last.
  int capital_mask = 0;

  // Text code: added to each UTF-16 unit of a two-byte text; fixed for the file format.
  int text_code_offset = kTextCodeOffset;

  // The exchange file being imported (open only during an import) and the offsets of the index
  // blocks of its groups 8, 682 and 681, which the text reader uses for user-range ids.
  platform::BinaryFile exchange_file;
  int exchange_index_8 = 0;
  int exchange_index_682 = 0;
  int exchange_index_681 = 0;
  // ... and of its groups 04, 1, 1b and 1c, which the description and headword readers use.
  int exchange_index_04 = 0;
  int exchange_index_1 = 0;
  int exchange_index_1b = 0;
  int exchange_index_1c = 0;

  // The description indexes kept while a DscIndexKeep lives (descriptions.h).
  std::shared_ptr<DscIndexes> dsc_indexes;

  // Look-ahead list of the input box, filled by the prefix search.
  AssistList assist;

  // Shared integer scratch list; the compound search leaves its form numbers here, ended by 0.
  std::vector<int> scratch;

  // HTML page parts and the views the page files are shown in.
  HtmlParts html;
  PageTargets pages;

  // Left by the headword text reader for the pages and the user-dictionary code.
  CurrentHeadword headword;

  // Part-of-speech code of the current entry, set when its label is asked for.
  QString entry_hin;

  VoiceState voice;

  QString data_folder() const { return platform::f_path_join(install_folder, QStringLiteral("voice/")); }
};

}  // namespace data
