// The dictionary's file kinds: base names, their order in the path tables and the file slots,
// and the names on disk. This is part of the file format, shared by nelvo and mkdict.
#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace data {

// Standard files in the order of the file path table.
inline constexpr std::array<std::string_view, 39> kStandardFiles = {
    "d03_0",  "d03_1",  "d03_2",  "d04_0",  "d04_1",  "d05_0",  "d05_1",  "d1_0",   "d1_2",   "d1_3",
    "d1_4",   "d1_5",   "d1_6",   "d1b_0",  "d1c_0",  "d1c_2",  "d1c_3",  "d2_0",   "d2_2",   "d4c_0",
    "d5a_0",  "d5a_2",  "d53_0",  "d61_0",  "d61_2",  "d61_3",  "d61_6",  "d681_0", "d681_1", "d681_2",
    "d682_0", "d682_1", "d682_2", "d7_0",   "d7_1",   "d7_2",   "d8_0",   "d8_1",   "d8_2"};

// User files in the order of the user file path table.
inline constexpr std::array<std::string_view, 45> kUserFiles = {
    "du03_0",  "du03_1",  "du03_2",  "du03_8",  "du03_9",  "du04_0",  "du04_1",  "du04_8",  "du04_9",
    "du1_0",   "du1_1",   "du1_2",   "du1_8",   "du1_9",   "du1b_0",  "du1b_1",  "du1b_8",  "du1b_9",
    "du1c_0",  "du1c_1",  "du1c_2",  "du1c_3",  "du1c_8",  "du1c_9",  "du61_0",  "du61_1",  "du61_2",
    "du61_3",  "du61_8",  "du61_9",  "du681_0", "du681_1", "du681_2", "du681_8", "du681_9", "du682_0",
    "du682_1", "du682_2", "du682_8", "du682_9", "du8_0",   "du8_1",   "du8_2",   "du8_8",   "du8_9"};

// The file slots, one per standard file, in the order of kStandardFiles. A slot is named by
// its standard file; the enumerators follow that name.
enum Slot : int {
  d03_0, d03_1, d03_2, d04_0, d04_1, d05_0, d05_1, d1_0, d1_2, d1_3,
  d1_4, d1_5, d1_6, d1b_0, d1c_0, d1c_2, d1c_3, d2_0, d2_2, d4c_0,
  d5a_0, d5a_2, d53_0, d61_0, d61_2, d61_3, d61_6, d681_0, d681_1, d681_2,
  d682_0, d682_1, d682_2, d7_0, d7_1, d7_2, d8_0, d8_1, d8_2,
  kSlotCount
};

// Index of a user file in kUserFiles, named by its base name.
enum UserFile : int {
  du03_0, du03_1, du03_2, du03_8, du03_9, du04_0, du04_1, du04_8, du04_9,
  du1_0, du1_1, du1_2, du1_8, du1_9, du1b_0, du1b_1, du1b_8, du1b_9,
  du1c_0, du1c_1, du1c_2, du1c_3, du1c_8, du1c_9, du61_0, du61_1, du61_2,
  du61_3, du61_8, du61_9, du681_0, du681_1, du681_2, du681_8, du681_9, du682_0,
  du682_1, du682_2, du682_8, du682_9, du8_0, du8_1, du8_2, du8_8, du8_9,
  kUserFileCount
};

inline constexpr int kNoTwin = -1;

// The user twin that can occupy each slot, or kNoTwin.
inline constexpr std::array<int, kSlotCount> kSlotTwin = {
    du03_0,  du03_1,  du03_2,  du04_0,  du04_1,  kNoTwin, kNoTwin, du1_0,   du1_2,   kNoTwin,
    kNoTwin, kNoTwin, kNoTwin, du1b_0,  du1c_0,  du1c_2,  du1c_3,  kNoTwin, kNoTwin, kNoTwin,
    kNoTwin, kNoTwin, kNoTwin, du61_0,  du61_2,  du61_3,  kNoTwin, du681_0, du681_1, du681_2,
    du682_0, du682_1, du682_2, kNoTwin, kNoTwin, kNoTwin, du8_0,   du8_1,   du8_2};

// Slots that start-up leaves empty: their files have paths but no operation opens them.
constexpr bool f_slot_never_opened(int slot) { return slot >= d1_3 && slot <= d1_6; }

// The standard text heaps: no count, so an empty one has length 0.
constexpr bool f_standard_file_is_heap(int slot) {
  return slot == d04_0 || slot == d05_0 || slot == d681_0 || slot == d682_0 || slot == d7_0 || slot == d8_0;
}

// The text heaps among the user files: reset to length 0, every other user file to a zero count.
constexpr bool f_user_file_is_heap(int user_file) {
  return user_file == du04_0 || user_file == du681_0 || user_file == du682_0 || user_file == du8_0;
}

// Name on disk of a base name: padded with "r" to seven characters, then ".mp3".
// "d1_0" -> "d1_0rrr.mp3", "du681_0" -> "du681_0.mp3".
QString f_file_name(std::string_view base);

// The user-dictionary catalogue, in the data folder.
inline constexpr std::string_view kCatalogueNames = "dc_0";
inline constexpr std::string_view kCatalogueAttributes = "dc_1";

// Id space.
inline constexpr int kUserEntryBase = 0x1000000;
inline constexpr int kUserPhraseBase = 0x2000000;

}  // namespace data
