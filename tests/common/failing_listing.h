// A folder that cannot be listed whole, while the object lives: a FUSE file system
// (failing_listing_fs.cpp) mounted on an empty folder. Of the kind Listing, listed, it shows
// "first" and then fails with EIO; its folder "late" is reached only by name. Of the kind Open,
// it lists "shut", which cannot be opened (EIO); "shut/in" is reached only by name. Needs root and
// /dev/fuse.
#pragma once

#include <QString>

#include "common/fuse_process.h"

namespace testing_support {

class FailingListing {
 public:
  enum class Fails { Listing, Open };

  explicit FailingListing(const QString& at, Fails fails = Fails::Listing) {
    fs_.s_start(QStringLiteral(NELVO_FAILING_LISTING),
                {fails == Fails::Open ? "open" : "listing", at, "-f", "-s"}, at);
  }

  // Empty when mounted, else why not.
  QString why_not() const { return fs_.why_not(); }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return fs_.no_fuse(); }

 private:
  FuseProcess fs_;
};

}  // namespace testing_support
