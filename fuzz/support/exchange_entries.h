// The translations of an exchange file read straight from its bytes, apart from the import: what
// a completed import must have filed. Each entry is named by its Russian text, translation and
// reading in a compared form (see f_entry_compared), so that an entry read here and the pair the
// import filed compare equal when the pair is that entry.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "data/main_state.h"
#include "userdic/exchange_format.h"

class TfMain;

namespace fuzz_support {

struct ExchangeEntry {
  QString ru, jp, reading;
  bool operator<(const ExchangeEntry& o) const {
    return ru != o.ru ? ru < o.ru : jp != o.jp ? jp < o.jp : reading < o.reading;
  }
  bool operator==(const ExchangeEntry& o) const { return ru == o.ru && jp == o.jp && reading == o.reading; }
};

// The compared form of a pair: the Russian text as looked up (small letters, ё as е) without
// blanks, which the registration sets anew when it splits a phrase into its words; the
// translation behind its subject mark (the registration takes the mark from the subject field),
// trimmed; the reading trimmed, without its first parenthesised part, in hiragana.
ExchangeEntry f_entry_compared(data::MainState& m, const QString& ru, const QString& jp,
                               const QString& reading);

// The group 03 entries of a file that passed the import's checks, in file order. User-range
// headwords, phrases, Japanese words and texts are read from the file's other groups;
// standard ones from the installation's standard files. Reads nothing through the import file.
QList<ExchangeEntry> f_exchange_entries(TfMain& f, const QByteArray& bytes, const ExchangeDir& dir);

}  // namespace fuzz_support
