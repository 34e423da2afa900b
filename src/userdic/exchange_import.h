// The exchange file import: a new user dictionary made of an exchange file, its data check
// listing, or a pseudo import that only fills the registration form, as the maintenance page's
// radio group chooses (rbImportCheck0, 1, 2).
#pragma once

class TfMain;

// The whole import. The file is checked whole before anything is asked about it or changed:
// a file that fails a check is named "not an import file" with what is wrong, and nothing else
// happens (the data check still lists a damaged directory and blocks, which is what it is for).
// Damaged user tables refuse the import proper the same way, with the registration's message
// naming the damaged file, before any question about the file's identity and before any write.
// The import proper is one user-file operation: the new catalogue row, then each entry replayed
// and checked by the registration against the files as the entries before it left them, and
// filed only when the check takes it; an entry it refuses (a duplicate of an earlier entry, a
// translation number past 255, a phrase of 41 words, a word the form refuses) writes nothing, is
// left out and named in the one list of refused entries shown at the end. A write that fails
// stops the import and undoes all of it, with one message naming the file.
void s_dic_import(TfMain& f);

// The import button of the dictionary list: the import inside s_ndx_ins_allow 1 and 0.
void b_dic_importClick(TfMain& f);
