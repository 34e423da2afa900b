// Descriptions: free texts in any script, kept once in the description heap (d04_0 / du04_0,
// records: language byte, 2-byte count, two-byte codes) and found by id through its index
// (d04_1 / du04_1). Ids below the user entry base are standard, the others user descriptions.
// One pair of slots serves both; every function leaves it on the standard files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

#include "data/main_state.h"

namespace data {

// Description sources: the dictionary files, or the exchange file being imported (user-range
// ids through its index block of group 04).
inline constexpr int kDscFiles = 9;
inline constexpr int kDscExchange = 10;

// The text of description `i_dsc`; the empty text for an id the files do not hold.
QString f_dsc_text(MainState& m, int kind, int i_dsc);

// The description as RTF runs (f_rtf_text with `kind` as the initial font state); the RTF
// export of user dictionaries passes -1. Nothing for an id the files do not hold.
QByteArray f_dsc_rtf(MainState& m, int kind, int i_dsc, int size_flag);

// The id of a description equal to `text`: a user description before a standard one; when
// there is none the text is appended to the user files (id: user entry base + 1 for the first,
// else the last id + 1). 0 for the empty text, and for a text that could not be appended.
int f_dsc_add(MainState& m, const QString& text);

// As f_dsc_add without appending: 0 when no description equals `text`.
int f_dsc_id(MainState& m, const QString& text);

// The searches of f_dsc_add and f_dsc_id go by an index of the descriptions' codes, read from
// the files; each id it offers is read back and compared before it is returned. Without a
// DscIndexKeep every search reads the index anew. While one lives (they nest), the index read by
// the first search is kept and extended by each append; before each use its files' counts, last
// entries and text file lengths are compared with what it saw, and it is read anew when they
// differ. Hold one only over work in which descriptions change through f_dsc_add alone, or
// through changes those checks see (deletions of index entries, recreated empty files, a failed
// change put back, which lowers the counts its appends raised): the span of one change of the
// user files.
class DscIndexKeep {
 public:
  explicit DscIndexKeep(MainState& m);
  ~DscIndexKeep();
  DscIndexKeep(const DscIndexKeep&) = delete;
  DscIndexKeep& operator=(const DscIndexKeep&) = delete;

 private:
  MainState& m_;
};

// The indexes the keeps of `m` use now (null when no keep lives). A caller that has seen the
// files unchanged since may hand them to a later keep with s_dsc_indexes_resume, so that it need
// not read every description again; they are still compared with the files before each use.
std::shared_ptr<DscIndexes> f_dsc_indexes_now(const MainState& m);
// Gives the living keeps of `m` the indexes `kept` instead of their own, when they have read no
// index yet.
void s_dsc_indexes_resume(MainState& m, const std::shared_ptr<DscIndexes>& kept);

// For tests: the hash the index files codes by (nullptr: the usual one); returns the one before.
// A hash that gives many codes one value shows that every candidate is compared.
using DscHash = std::size_t (*)(const QByteArray& codes);
DscHash s_dsc_hash_set(DscHash hash);

}  // namespace data
