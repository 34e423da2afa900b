// The exchange file's header and the writer version stamp.
#include "userdic/exchange_format.h"

#include <gtest/gtest.h>

#include "platform/core/registry.h"

namespace {

// Each code unit is written low byte first, the UTF-16LE form the header's text fields are
// compared against; "Мой" becomes 6 bytes.
QByteArray f_utf16(const QString& text) {
  QByteArray out;
  for (QChar c : text) {
    out.append(static_cast<char>(c.unicode() & 0xFF));
    out.append(static_cast<char>(c.unicode() >> 8));
  }
  return out;
}

// The cases show dots and letters dropped and digits kept in order, so "2.09i.051" and "2.09.051"
// share a stamp and an empty text gives an empty stamp.
TEST(ExchangeFormat, VersionStampOfVersionTexts) {
  const struct {
    const char* version;
    const char* stamp;
  } cases[] = {
      {"2.09.051", "209051"}, {"2.09i.051", "209051"}, {"", ""}, {"2", "2"},
      {"2.09", "209"},        {"2.09.05", "20905"},
  };
  for (const auto& c : cases) EXPECT_EQ(f_ver_stamp_of(c.version), c.stamp) << c.version;
}

TEST(ExchangeFormat, VersionStampReadsTheInstalledVersion) {
  {
    platform::Registry reg;
    reg.write_text("2.0", "VERSION", "2.10i.003");
    ASSERT_TRUE(reg.sync());
  }
  // The stamp comes from the registry's 2.0/VERSION entry; the letter in "2.10i" drops out as in
  // f_ver_stamp_of.
  EXPECT_EQ(f_ver_stamp(), "210003");
  {
    platform::Registry reg;
    reg.write_text("2.0", "VERSION", "");
    ASSERT_TRUE(reg.sync());
  }
  // No installer wrote a version: the program's own, the About box's "Version 2.09.051".
  EXPECT_EQ(f_ver_stamp(), "209051");
  // A version text of no version's shape gives no whole stamp: the program's own stands in too.
  for (const char* version : {"1.0", "2.09.05", "2.0a.051", "12.345.678"}) {
    {
      platform::Registry reg;
      reg.write_text("2.0", "VERSION", version);
      ASSERT_TRUE(reg.sync());
    }
    EXPECT_EQ(f_ver_stamp(), "209051") << version;
  }
}

TEST(ExchangeFormat, HeaderFieldsAtTheirOffsets) {
  const QByteArray h = f_exchange_header("Мой", "Ivan", "20261214105500", "209051", QString(39, u'7'), 1);
  const int n = 3, m = 4;
  // There are 121 fixed bytes: two length bytes, 28 for the 14-unit stamp, 12 for the 6-unit
  // version, 78 for the 39-unit identity, and the lock byte.
  ASSERT_EQ(h.size(), 121 + 2 * n + 2 * m);
  EXPECT_EQ(h.at(0), n);
  EXPECT_EQ(h.mid(1, 2 * n), f_utf16("Мой"));
  EXPECT_EQ(h.at(1 + 2 * n), m);
  EXPECT_EQ(h.mid(2 + 2 * n, 2 * m), f_utf16("Ivan"));
  EXPECT_EQ(h.mid(2 + 2 * n + 2 * m, 28), f_utf16("20261214105500"));
  EXPECT_EQ(h.mid(30 + 2 * n + 2 * m, 12), f_utf16("209051"));
  EXPECT_EQ(h.mid(42 + 2 * n + 2 * m, 78), f_utf16(QString(39, u'7')));
  EXPECT_EQ(h.at(120 + 2 * n + 2 * m), 1);
}

TEST(ExchangeFormat, LongNamesAreCutAndShortFixedFieldsKeepTheLayout) {
  const QByteArray h = f_exchange_header(QString(300, u'д'), QString(120, u'o'), "2026", "", "id", 0);
  // Names are cut to 255 code units and owners to 99, so the length bytes still fit.
  ASSERT_EQ(h.size(), 121 + 2 * 255 + 2 * 99);
  EXPECT_EQ(static_cast<unsigned char>(h.at(0)), 255);
  EXPECT_EQ(h.mid(1, 510), f_utf16(QString(255, u'д')));
  EXPECT_EQ(h.at(511), 99);
  const int fixed = 512 + 198;
  // Fixed fields shorter than their width are padded on the right with spaces, so "2026" fills 14
  // units and the fields after it keep their offsets: fixed is 1 + 510 + 1 + 198 = 710.
  EXPECT_EQ(h.mid(fixed, 28), f_utf16("2026          "));
  EXPECT_EQ(h.mid(fixed + 28, 12), f_utf16("      "));
  EXPECT_EQ(h.mid(fixed + 40, 78), f_utf16("id" + QString(37, u' ')));
  EXPECT_EQ(h.back(), 0);
}

}  // namespace
