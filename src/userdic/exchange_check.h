// The soundness checks of an exchange file, run over it in pieces before the import reads any of
// it through the data layer: the data layer's readers trust lengths, counts and addresses, so
// every one of them is checked here against the file and against its own block.
#pragma once

#include <QByteArray>
#include <QString>

#include "userdic/exchange_format.h"

// What is wrong with a file, in both interface languages: a clause without a full stop.
struct ExchangeFault {
  QString en;
  QString jp;
  bool isEmpty() const { return en.isEmpty(); }
};

// What is wrong with the header's texts; empty when they are sound. The stamp must be 14 digits,
// the owner fit its 99-unit field, and no control character stand in name, owner or identity
// (they end up in catalogue lines, one per line).
ExchangeFault f_exchange_header_fault(const ExchangeHeader& header);

// What is wrong with the directory and the nine groups; empty when they are sound:
// - the offsets do not decrease, the first group stands right behind the directory and the last
//   index block ends the file;
// - each data block holds whole records only, as many as its count and its index say;
// - each index block is exactly its count of entries, every address is the start of a record of
//   the same group, ids ascend (strictly where a group holds each id once) and are below 2^31,
//   and an entry's keys equal those its record starts with;
// - every user id (at or above `user_entry_base`) that a record names is present in the group
//   that holds it: headwords below `user_phrase_base`, phrases at or above it.
// A read that fails makes a fault of whatever was being read: ask the reader whether one did
// (f_read_failed) before telling the fault.
ExchangeFault f_exchange_fault(ExchangeReader& file, const ExchangeHeader& header, const ExchangeDir& dir,
                               int user_entry_base, int user_phrase_base);

// The dictionary name as it may enter a catalogue line or a proposed file name: without control
// characters and path separators.
QString f_exchange_name_clean(const QString& name);
