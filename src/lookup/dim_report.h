// The dimension report of the Russian lookup, a maintenance aid: how full each of its work lists
// got during one search, beside the capacity the list would have as a fixed array. The lists
// grow as needed, so the report shows how close a search comes to those sizes.
#pragma once

#include <QString>
#include <array>
#include <cstddef>

#include "data/range_watch.h"

class TfMain;

// The work lists the report measures. One list can stand for several lines of the report (the
// fields of the token table are one list of tokens here).
enum class DimList {
  kRange,             // range result lists: records of one range search
  kTokenHeadwords,    // headwords of one token's word form
  kPhraseHits,        // phrase-search hits of one token
  kPhraseCandidates,  // candidate phrases of the phrase search
  kTokens,            // token table, hyphen parts included
  kStoredForms,       // stored forms of one word of the sample page
  kFormEntries,       // form entries of the sample page
  kAnchors,           // headwords with an anchor on the sample page
  kRelatedWords,      // related-phrase word list (headword ids and seed flags)
  kSeedPhrases,       // phrases that hold a form of one seed
  kRelatedPhrases,    // related phrases of the sample page
  kBaseWords,         // word analysis: rebuilt dictionary forms and their form numbers
  kCandidates,        // word analysis: candidates and estimates, with their form numbers
  kCount
};

// Notes that `list` holds `count` elements; the active recorder keeps the highest count. Does
// nothing while no recorder is active, so callers need not look at the maintenance switch.
void s_dim_note(DimList list, std::size_t count);

// While it lives and was made active, keeps the highest count noted for each list, the range
// searches' counts included. An inactive recorder records nothing. Recorders nest: an inner one
// records alone until it ends.
class DimRecorder {
 public:
  explicit DimRecorder(bool active);
  ~DimRecorder();
  DimRecorder(const DimRecorder&) = delete;
  DimRecorder& operator=(const DimRecorder&) = delete;

  void s_note(DimList list, std::size_t count);
  // The highest count noted for the list; 0 when none was.
  int f_imax(DimList list) const { return imax_[static_cast<std::size_t>(list)]; }

 private:
  std::array<int, static_cast<std::size_t>(DimList::kCount)> imax_{};
  bool active_ = false;
  DimRecorder* outer_ = nullptr;
  data::RangeWatch outer_watch_ = nullptr;
};

// The report: one line per work array in the order of the data model, each the line break, then
// " " + name + "_imax=" + the highest count + "(" + capacity + ")".
QString f_dim_report(const DimRecorder& dims);

// Appends the report to the end of Memo2.
void s_dim_report(TfMain& f, const DimRecorder& dims);
