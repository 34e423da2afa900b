// Paths as the kernel's table of mounts gives them, compared by whole folder names: a folder whose
// name only begins like another's is not below it.
#include "platform/core/mount_table.h"

#include <gtest/gtest.h>

namespace {

TEST(MountTable, APathIsAtOrBelowAFolderOnlyByWholeNames) {
  const struct {
    const char* path;
    const char* folder;
    bool below;
  } cases[] = {
      {"/srv/inst", "/srv/inst", true},
      {"/srv/inst/voice", "/srv/inst", true},
      {"/srv/inst2/voice", "/srv/inst", false},
      {"/srv", "/srv/inst", false},
      {"/srv/inst", "/", true},
      {"/", "/", true},
      {"/srv/in", "/srv/inst", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
    EXPECT_EQ(platform::f_at_or_below(c.path, c.folder), c.below);
  }
}

}  // namespace
