// Setting VERSION in the settings file's text must keep every other setting of nelvo intact.
#include "ini_text.h"

#include <gtest/gtest.h>

namespace {

// Each case passes the whole text to f_ini_value_set for key VERSION in group [2.0] and expects
// exactly the bytes in after, so blank lines and line ends count too.
TEST(IniText, SetsOneValueAndKeepsEveryOtherLine) {
  struct Case {
    const char* name;
    QByteArray before;
    QByteArray after;
  };
  // Only VERSION in [2.0] changes; [SetUp]'s VERSION and VERSION2 stay. A missing key goes at the
  // end of its group, before the blank line. A missing group is added after a blank line. A
  // spaced, quoted line is rewritten as VERSION=2.09.051.
  const Case cases[] = {
      {"replaced in place",
       "[1.0]\nUPDATEDIR=/opt/b\n\n[2.0]\nINSTALLDIR=/opt/"
       "b\nVERSION=2.08.999\nZ=1\n\n[SetUp]\nVERSION=keep\n",
       "[1.0]\nUPDATEDIR=/opt/b\n\n[2.0]\nINSTALLDIR=/opt/"
       "b\nVERSION=2.09.051\nZ=1\n\n[SetUp]\nVERSION=keep\n"},
      {"spaced and quoted", "[2.0]\nVERSION = \"  2.09i.051  \"\nINSTALLDIR=/b\n",
       "[2.0]\nVERSION=2.09.051\nINSTALLDIR=/b\n"},
      {"added at the end of its group", "[2.0]\nINSTALLDIR=/b\n\n[SetUp]\nFontSize=3\n",
       "[2.0]\nINSTALLDIR=/b\nVERSION=2.09.051\n\n[SetUp]\nFontSize=3\n"},
      {"a similar key is another key", "[2.0]\nVERSION2=x\nINSTALLDIR=/b\n",
       "[2.0]\nVERSION2=x\nINSTALLDIR=/b\nVERSION=2.09.051\n"},
      {"group added", "[1.0]\nUPDATEDIR=/b\n", "[1.0]\nUPDATEDIR=/b\n\n[2.0]\nVERSION=2.09.051\n"},
      {"no line end at the end", "[2.0]\nINSTALLDIR=/b", "[2.0]\nINSTALLDIR=/b\nVERSION=2.09.051\n"},
      {"empty file", "", "[2.0]\nVERSION=2.09.051\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f_ini_value_set(c.before, "2.0", "VERSION", "2.09.051"), c.after);
  }
}

}  // namespace
