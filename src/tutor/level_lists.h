// The level lists lv_0.mp3 to lv_4.mp3 of the data folder: "Level 1" to "Level 4" and the
// working copy of the user's list, read at the tutor's start-up and written at its closing.
#pragma once

#include <QStringList>

#include "tutor/tutor_list_file.h"

class TfTutor;

// The level of the user's list (lbLevel4, lv_4).
constexpr int kUserLevel = 4;

struct LevelFile {
  // A list whose file could not be read is never written back, so a damaged or locked file is
  // not replaced by an empty list.
  bool loaded = false;
  // The encoding of the list: the one its file was read in; for the user's list, that of the
  // user word-list file loaded last, so that lv_4 keeps what that file could hold.
  ListEncoding encoding = ListEncoding::CodePage;
  // What the file holds; a list equal to it in items and encoding is not written again.
  QStringList file_items;
  ListEncoding file_encoding = ListEncoding::CodePage;
};

// A file that cannot be read is reported; its list stays empty.
void s_level_lists_load(TfTutor& t);
// Writes each list that differs from its file.
void s_level_lists_save(TfTutor& t);
