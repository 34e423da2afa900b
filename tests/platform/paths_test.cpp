/*
 * Checks that f_path_join puts exactly one slash between folder and name, whatever slashes the
 * folder ends with or the name starts with, keeps a name's trailing slash, and adds none before a
 * name when the folder is empty.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include "common/qt_print.h"

namespace {

TEST(PathJoin, OneSeparatorWhateverTheFolderEndsWith) {
  const struct {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {
      {"/opt/dic", "voice/", "/opt/dic/voice/"},
      {"/opt/dic/", "voice/", "/opt/dic/voice/"},
      {"/opt/dic//", "/voice/", "/opt/dic/voice/"},
      {"/opt/dic/", "", "/opt/dic/"},
      {"/opt/dic", "", "/opt/dic/"},
      {"/", "historyr", "/historyr"},
      {"/", "", "/"},
      {"", "historyr", "historyr"},
      {"/opt/a b/", "d8_0rrr.mp3", "/opt/a b/d8_0rrr.mp3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::f_path_join(c.folder, c.name), QString(c.path)) << c.folder << " + " << c.name;
}

}  // namespace
