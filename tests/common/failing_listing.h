// A folder that cannot be listed whole, while the object lives: a FUSE file system
// (failing_listing_fs.cpp) mounted on an empty folder. Of the kind Listing, listed, it shows
// "first" and then fails with EIO; its folder "late" is reached only by name. Of the kind Open,
// it lists "shut", which cannot be opened (EIO); "shut/in" is reached only by name. Needs root and
// /dev/fuse.
#pragma once

#include <sys/mount.h>
#include <sys/statfs.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

namespace testing_support {

class FailingListing {
 public:
  enum class Fails { Listing, Open };

  explicit FailingListing(const QString& at, Fails fails = Fails::Listing) : at_(at) {
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
      no_fuse_ = true;
      why_not_ = QStringLiteral("/dev/fuse is missing");
      return;
    }
    fs_.start(QStringLiteral(NELVO_FAILING_LISTING),
              {fails == Fails::Open ? "open" : "listing", at_, "-f", "-s"});
    for (int i = 0; i < 200 && !f_mounted(); ++i) QThread::msleep(20);
    if (!f_mounted()) {
      fs_.kill();
      fs_.waitForFinished();
      why_not_ =
          "the file system could not be mounted: " + QString::fromLocal8Bit(fs_.readAllStandardError());
    }
  }
  ~FailingListing() {
    if (!f_mounted()) return;
    ::umount2(QFile::encodeName(at_).constData(), MNT_DETACH);
    fs_.waitForFinished(10000);
  }
  FailingListing(const FailingListing&) = delete;
  FailingListing& operator=(const FailingListing&) = delete;

  // Empty when mounted, else why not.
  QString why_not() const { return why_not_; }
  // The machine has no FUSE: a test may be skipped, where any other failure to mount fails it.
  bool no_fuse() const { return no_fuse_; }

 private:
  static constexpr long kFuseMagic = 0x65735546;

  bool f_mounted() const {
    struct statfs st {};
    return ::statfs(QFile::encodeName(at_).constData(), &st) == 0 && st.f_type == kFuseMagic;
  }

  QString at_;
  QString why_not_;
  bool no_fuse_ = false;
  QProcess fs_;
};

}  // namespace testing_support
