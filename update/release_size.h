// The sizes of the release's files, checked before any of them is read: a program or module far
// larger than any release (a sparse file of 100 GB reads as that many zeros) would keep the run
// hashing and copying for many minutes with no window shown, and a release the installation's
// disk cannot hold would fail only after a whole copy.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <vector>

// No release of nelvo or of its module comes near this size.
constexpr off_t c_release_file_limit = off_t{1} << 30;

// A regular file of the release, and its size as the run's look at it found it.
struct TReleaseFile {
  QByteArray path;
  off_t size = 0;
};

// Why the release files `sources` cannot be copied into `install_dir`, as the window tells it: one
// larger than c_release_file_limit, or all of them together more than the free space there, counted
// in the file system's whole blocks (with one more for the record a pair's placing writes). Empty
// when they fit.
QString f_release_size_refusal(const std::vector<TReleaseFile>& sources, const QByteArray& install_dir);
