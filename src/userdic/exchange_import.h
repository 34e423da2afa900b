// The exchange file import: a new user dictionary made of an exchange file, its data check
// listing, or a pseudo import that only fills the registration form, as the maintenance page's
// radio group chooses (rbImportCheck0, 1, 2).
#pragma once

class TfMain;

// The whole import. The file is checked whole before anything is asked about it or changed:
// a file that fails a check is named "not an import file" with what is wrong, and nothing else
// happens (the data check still lists a damaged directory and blocks, which is what it is for).
// Every entry is then replayed and checked by the registration without writing; the entries it
// refuses are named once in one message and left out. Only then does an import write: the new
// catalogue row, the registrations and the word lists. A write that fails undoes the whole
// import; the catalogue gains the new row only when every entry was filed.
void s_dic_import(TfMain& f);

// The import button of the dictionary list: the import inside s_ndx_ins_allow 1 and 0.
void b_dic_importClick(TfMain& f);
