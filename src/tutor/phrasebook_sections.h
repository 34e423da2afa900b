// Where a section of the phrasebook master lies in its text. Each tag counts where it first
// occurs; a later copy of it is text of the section it falls in. A section's body runs from just
// behind its tag to the next tag that occurs there for the first time, and it is found only when
// that tag is the next one of the table (for the last tag of the table: when no tag follows). So
// no two sections share a character, whatever the order of the tags in the file, and writing
// one body back cannot change another section's lines.
#pragma once

#include <QString>
#include <optional>

struct TalkSection {
  qsizetype start = 0;   // 0-based position of the body's first character
  qsizetype length = 0;  // characters in the body
};

// The body of the section whose tag is entry `k` of data::f_phrasebook_tags(); nullopt when the
// tag is missing, or the tag after it is missing or not the next to occur.
std::optional<TalkSection> f_talk_section(const QString& text, qsizetype k);
