// What the headword text reader leaves behind for the entry pages, the RTF scratch file and the
// user-dictionary code, which read it right after the call.
#pragma once

#include <QByteArray>
#include <QString>

namespace data {

struct CurrentHeadword {
  QString html;     // marked-up form with stress spans
  QByteArray rtf;   // RTF runs (plain ASCII)
  int c_hin = 0;    // part-of-speech byte; 0 for a phrase
  int s_rik = 0;    // stress values; for a phrase, positions within the assembled text
  int s_rik2 = 0;
  int i_dsc = 0;    // description id
};

}  // namespace data
