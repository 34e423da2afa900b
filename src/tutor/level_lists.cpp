/*
 * Reads the five level files into the list boxes whose codes are the level digits, keeping for
 * each level what its file held. On saving, only lists that were read and have changed are written
 * back. Each write is preceded by a check that the data folder is still the kept install, and a
 * successful write updates the record so a repeated save writes nothing.
 */
#include "tutor/level_lists.h"

#include "data/folder_guard.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_list_file.h"
#include "tutor/tutor_lists.h"

namespace {

QString f_level_path(int level) {
  // The file name is the prefix, the level digit and the data extension, all from fMain.
  return fMain->level_list_prefix + QString::number(level) + fMain->data_ext;
}

}  // namespace

void s_level_lists_load(TfTutor& t) {
  for (int level = 0; level < 5; ++level) {
    const QString path = f_level_path(level);
    const auto file = f_list_read(path);
    LevelFile& level_file = t.level_files[level];
    // Set before the check, so a failed read also clears a loaded flag left from an earlier read.
    level_file.loaded = file.has_value();
    if (!file) {
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be opened."));
      continue;
    }
    // Both encodings start equal, so only a later change of encoding alone makes the list differ
    // from its file.
    level_file.encoding = level_file.file_encoding = file->encoding;
    level_file.file_items = file->items;
    // Each list box is found by its level digit used as code.
    platform::ListBox* list = f_code_list(t, QString::number(level));
    list->clear();
    list->addItems(file->items);
  }
}

void s_level_lists_save(TfTutor& t) {
  for (int level = 0; level < 5; ++level) {
    LevelFile& level_file = t.level_files[level];
    if (!level_file.loaded) continue;
    platform::ListBox* list = f_code_list(t, QString::number(level));
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    // Loading a user file in another encoding may change the encoding alone.
    if (items == level_file.file_items && level_file.encoding == level_file.file_encoding) continue;
    // Asked before each file: the box of a failed one lets the folder be replaced meanwhile.
    if (!data::f_install_kept(fMain->st)) return;
    const QString path = f_level_path(level);
    if (!s_list_write(path, items, level_file.encoding)) {
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be written."));
      // file_items is left as it was, so the next save tries this file again.
      continue;
    }
    // Updating the record after a successful write keeps a second save from writing the file
    // again.
    level_file.file_items = items;
    level_file.file_encoding = level_file.encoding;
  }
}
