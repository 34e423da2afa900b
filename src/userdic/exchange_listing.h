// The data check listing of an exchange file: its directory and every record of its eighteen
// blocks, field by field, for the maintenance memo. Built from the file's bytes, so a damaged
// file lists as far as its bytes go: a count or a length that runs past the end of the file ends
// its block there, and a block whose count runs on past the next block's start ends at the first
// record that reaches it. Every block whose end does not meet the next block's start, and every
// block that was ended before its count, is marked " (ERROR)". A read that fails ends the listing
// as the end of the file would: ask the reader whether one did (f_read_failed).
#pragma once

#include <QByteArray>
#include <QString>

#include "data/main_state.h"
#include "userdic/exchange_format.h"

// The nine directory lines, each behind a CR LF.
QString f_exchange_dir_lines(const ExchangeDir& dir);

// The block listing, lines joined by CR LF. `m` gives the text code for the decoded texts.
QString f_exchange_listing(const data::MainState& m, ExchangeReader& file, const ExchangeDir& dir);
