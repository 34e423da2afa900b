#include "platform/file_dialog_args.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
  const char* given;
  const char* qt;
};

TEST(FileDialogFilter, BecomesQtsForm) {
  const FilterCase cases[] = {
      // The filters the program shows.
      {"Brenvik User Dictionary File (*.vud)|*.vud", "Brenvik User Dictionary File (*.vud)"},
      {"Rich Text File (*.rtf)|*.rtf", "Rich Text File (*.rtf)"},
      {"Brenvik User Word List (*.vwl)|*.vwl|Text File (*.txt)|*.txt",
       "Brenvik User Word List (*.vwl);;Text File (*.txt)"},
      // A description without its patterns gets them; several patterns are separated by blanks.
      {"Text|*.txt;*.text", "Text (*.txt *.text)"},
      // The pattern is what filters, whatever the description shows.
      {"Dictionary (*.vud)|*.dic", "Dictionary (*.dic)"},
      // Every file, names without a dot included.
      {"All Files (*.*)|*.*", "All Files (*)"},
      {"|*.txt", "*.txt (*.txt)"},
      // No filter, or a description without patterns: every file.
      {"", ""},
      {"Text File (*.txt)", ""},
      {"Text File (*.txt)|", ""},
      {"A|*.a|B", "A (*.a)"},
      // Parentheses that hold no pattern belong to the description.
      {"Word List (tutor)|*.vwl", "Word List (tutor) (*.vwl)"},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(platform::f_file_dialog_filter(QString::fromUtf8(c.given)).toStdString(), c.qt) << c.given;
  }
}

struct StartCase {
  const char* given;
  const char* last;
  const char* start;
};

TEST(FileDialogStart, ANameWithoutFolderGoesToTheLastFolderOrHome) {
  const StartCase cases[] = {
      {"", "", "/home/u"},
      {"", "/data/lists", "/data/lists"},
      {"dic.vud", "", "/home/u/dic.vud"},
      {"dic.vud", "/data/lists", "/data/lists/dic.vud"},
      {"sub/dic.vud", "", "/home/u/sub/dic.vud"},
      // A folder or path the caller names is kept.
      {"/inst/voice/", "/data/lists", "/inst/voice/"},
      {"/inst/voice/mine.vwl", "", "/inst/voice/mine.vwl"},
  };
  for (const StartCase& c : cases) {
    EXPECT_EQ(platform::f_file_dialog_start(QString::fromUtf8(c.given), QString::fromUtf8(c.last),
                                            QStringLiteral("/home/u"))
                  .toStdString(),
              c.start)
        << c.given << " | " << c.last;
  }
}

}  // namespace
