// The data check dump: the records of a standard dictionary file, field by field, in Memo2.
#pragma once

#include <QString>

#include "platform/core/binary_file.h"

class TfMain;

// Dumps the item selected in lbDB when the standard file set is chosen; nothing for no
// selection, the user file set or an item that dumps nothing.
void s_db_select(TfMain& f);

// Reads the count and the requested range of records of the item and replaces Memo2's text with
// the listing, then shows Memo2's page. A null file (one that is not open) gives a one-line
// notice instead of reading.
void s_db_disp(TfMain& f, int item, const QString& path, platform::BinaryFile* record_file,
               platform::BinaryFile* text_file);

void lbDBClick(TfMain& f);
void b_dispClick(TfMain& f);
