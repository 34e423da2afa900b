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

struct NamedCase {
  const char* path;
  const char* filter;
  const char* named;
};

// The extension of the filter's first pattern, added only to a file name without a dot, as Qt's
// save dialog adds its default suffix.
TEST(FileDialogNamed, ANameWithoutAnExtensionGetsTheFiltersFirst) {
  const char* const vwl = "Brenvik User Word List (*.vwl)|*.vwl";
  const NamedCase cases[] = {
      {"/d/Moi", vwl, "/d/Moi.vwl"},
      {"/d/Moi", "Rich Text File (*.rtf)|*.rtf", "/d/Moi.rtf"},
      {"/d/Moi", "Text|*.txt;*.text|All|*.*", "/d/Moi.txt"},
      // A name with a dot keeps it, wherever the dot stands; a dot in a folder does not count.
      {"/d/Moi.", vwl, "/d/Moi."},
      {"/d/Moi.VWL", vwl, "/d/Moi.VWL"},
      {"/d/.Moi", vwl, "/d/.Moi"},
      {"/d.x/Moi", vwl, "/d.x/Moi.vwl"},
      // A first pattern that names no one extension adds nothing.
      {"/d/Moi", "All Files (*.*)|*.*", "/d/Moi"},
      {"/d/Moi", "Any|*", "/d/Moi"},
      {"/d/Moi", "Odd|*.v?d", "/d/Moi"},
      {"/d/Moi", "", "/d/Moi"},
      {"/d/", vwl, "/d/"},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(
        platform::f_file_dialog_named(QString::fromUtf8(c.path), QString::fromUtf8(c.filter)).toStdString(),
        c.named)
        << c.path << " " << c.filter;
  }
}

}  // namespace
