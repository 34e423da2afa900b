// Where the sections of a phrasebook master lie when its tags are in order, repeated, out of
// order or missing: a section is read only where it cannot overlap another.
#include "tutor/phrasebook_sections.h"

#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "data/phrasebook_tags.h"

namespace {

TEST(PhrasebookSections, EachTagCountsWhereItFirstOccursAndOnlyTheNextTagEndsASection) {
  struct Case {
    const char* what;
    QString text;
    const char* tag;
    std::optional<QString> body;
  } cases[] = {
      {"in order", "lv_50a\r\nlv_51b\r\nlv_01t01t0000c\r\n", "lv_51", "b\r\n"},
      {"an empty section", "lv_50lv_51b\r\n", "lv_50", ""},
      {"the next tag in mid-line", "lv_50a lv_51b\r\n", "lv_50", "a "},
      {"a tag inside a longer word is a tag", "lv_50a lv_51t0001\r\n", "lv_50", "a "},
      {"a later copy of a tag is text", "lv_50a\r\nlv_50b\r\nlv_51c\r\n", "lv_50", "a\r\nlv_50b\r\n"},
      {"a later copy of the next tag is text", "lv_50a\r\nlv_51b lv_51c\r\nlv_01t01t0000", "lv_51",
       "b lv_51c\r\n"},
      {"the last tag runs to the end", "lv_14t06t0010a\r\nlv_14t06t0011b\r\n", "lv_14t06t0011", "b\r\n"},
      // The next tag first occurs before this one: a later copy of it must not end the section.
      {"the next tag before it", "lv_51a\r\nlv_50b lv_51c\r\nlv_01t01t0000d\r\n", "lv_50", std::nullopt},
      {"another tag between", "lv_51a\r\nlv_50b lv_51c\r\nlv_01t01t0000d\r\n", "lv_51", std::nullopt},
      {"the last tag with one behind it", "lv_14t06t0011a\r\nlv_50b\r\n", "lv_14t06t0011", std::nullopt},
      {"the next tag missing", "lv_50a\r\nlv_01t01t0000b\r\n", "lv_50", std::nullopt},
      {"the tag missing", "lv_51a\r\nlv_01t01t0000b\r\n", "lv_50", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype k = data::f_phrasebook_tags().indexOf(QString::fromLatin1(c.tag));
    ASSERT_GE(k, 0);
    const std::optional<TalkSection> section = f_talk_section(c.text, k);
    ASSERT_EQ(section.has_value(), c.body.has_value());
    if (!section) continue;
    EXPECT_EQ(c.text.mid(section->start, section->length), *c.body);
  }
}

}  // namespace
