// The section tags of the phrasebook master, in the order the master holds them: the two topic
// menus "lv_50" (Russian) and "lv_51" (Japanese), then for each topic its word lists
// (code + "0000" Russian, + "0001" Japanese) and its phrase lists (+ "0010", + "0011").
#pragma once

#include <QString>
#include <QStringList>

namespace data {

// All 284 tags, in file order.
const QStringList& f_phrasebook_tags();

}  // namespace data
