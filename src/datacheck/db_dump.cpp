/*
 * Dumps a standard dictionary file from the data check list into Memo2. s_db_select maps the
 * selected list item to its DbRow and path and passes the row's open record and text slots to
 * s_db_disp. s_db_disp reads the 4-byte record count at the row's start and, unless cb_kensu asks
 * for the count only, formats the records from ei_rec_b to ei_rec_e with f_record_line. The
 * listing goes through code page 932 before it is shown, and the shared slots' failure flags are
 * cleared after reading.
 */
#include "datacheck/db_dump.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "data/be_io.h"
#include "datacheck/db_dump_table.h"
#include "datacheck/db_record_line.h"
#include "datacheck/int_edit.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

using datacheck::DbRow;

// The listing is 8-bit text of code page 932: what the code page lacks turns into its
// replacement character.
QString f_code_page_text(const QString& text) {
  QStringEncoder encode("CP932", QStringConverter::Flag::Default);
  const QByteArray bytes = encode.encode(text);
  QStringDecoder decode("CP932");
  return decode.decode(bytes);
}

void s_listing_show(TfMain& f, const QString& listing) {
  f.Memo2->setPlainText(f_code_page_text(listing));
  f.PageControl4->setCurrentWidget(f.TabSheet2);
}

platform::BinaryFile* f_open_slot(TfMain& f, int slot) {
  if (slot == datacheck::kNoSlot || !f.st.slot[slot].is_open()) return nullptr;
  return &f.st.slot[slot];
}

std::int64_t f_start(const TfMain& f, const DbRow& row) {
  // start_member counts sub-table members from 1; 0 means the data starts at byte 0 of the file.
  return row.start_member == 0 ? 0 : f.st.sub_table[row.start_member - 1];
}

// Reads records 1 to `last` and appends the lines from `first` on; stops early at a record that
// ends the dump.
void s_records_append(const DbRow& row, datacheck::DumpFiles& files, int first, int last, QString& listing) {
  // Records before `first` are still read, because each line's reading advances the file; they are
  // just not added to the listing.
  for (int n = 1; n <= last; ++n) {
    QString line = QStringLiteral("\r\n [") + QString::number(n) + QStringLiteral("]");
    if (!datacheck::f_record_line(row, files, line)) return;
    if (n >= first) listing += line;
  }
}

}  // namespace

void s_db_disp(TfMain& f, int item, const QString& path, platform::BinaryFile* record_file,
               platform::BinaryFile* text_file) {
  const DbRow* row = datacheck::f_db_row(item);
  if (row == nullptr) return;
  // An invalid value in eMaxChars stops the dump before anything is read.
  if (!f_edit_int(f.eMaxChars->text())) return;
  if (record_file == nullptr || (row->text_slot != datacheck::kNoSlot && text_file == nullptr)) {
    s_listing_show(f, QStringLiteral("[") + path + QStringLiteral("] - not open"));
    return;
  }
  record_file->clear_failure();
  if (text_file != nullptr) text_file->clear_failure();
  record_file->seek(f_start(f, *row));
  // The text file is rewound only for rows that start at byte 0; rows inside a sub-table member
  // leave it where it is.
  if (text_file != nullptr && row->start_member == 0) text_file->seek(0);
  const int count = data::f_be_read(4, *record_file);
  QString listing = QStringLiteral("[") + path + QStringLiteral("] - ") + QString::number(count) +
                    QStringLiteral(" records");
  if (!f.cb_kensu->isChecked()) {
    const std::optional<int> first = f_edit_int(f.ei_rec_b->text());
    if (!first) return;
    const std::optional<int> last_typed = f_edit_int(f.ei_rec_e->text());
    if (!last_typed) return;
    if (*first == 0) return;
    // A last record of 0, or one past the count, means up to the count, e.g. 0 with 120 records
    // reads all 120.
    const int last = *last_typed == 0 || *last_typed > count ? count : *last_typed;
    datacheck::DumpFiles files{f.st, *record_file, text_file};
    s_records_append(*row, files, *first, last, listing);
  }
  // Other readers decide by the failure flags of the shared slots; a read past the end here must
  // not leave them set.
  record_file->clear_failure();
  if (text_file != nullptr) text_file->clear_failure();
  s_listing_show(f, listing);
}

void s_db_select(TfMain& f) {
  const int index = f.lbDB->item_index();
  if (index < 0) return;
  bool ok = false;
  // The item number is the first two characters of the list text, blank-padded.
  const int item = f.lbDB->item(index)->text().left(2).trimmed().toInt(&ok);
  // When the user file set (rgDic1) is chosen, nothing is dumped.
  if (!ok || f.rgDic1->isChecked()) return;
  const DbRow* row = datacheck::f_db_row(item);
  if (row == nullptr) return;
  // The shown path falls back to the row's name when the row has no path slot or that slot's path
  // is empty.
  const QString path = row->path_slot == datacheck::kNoSlot || f.st.file_path[row->path_slot].isEmpty()
                           ? QString::fromLatin1(row->name)
                           : f.st.file_path[row->path_slot];
  s_db_disp(f, item, path, f_open_slot(f, row->record_slot), f_open_slot(f, row->text_slot));
}

void lbDBClick(TfMain& f) { s_db_select(f); }

void b_dispClick(TfMain& f) { s_db_select(f); }
