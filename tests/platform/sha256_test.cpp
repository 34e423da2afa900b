// The digest the journal checks its copies by and the updater its releases: SHA-256 as the
// standard's own examples give it, the same whether the bytes come at once or in pieces, and the
// same as the toolkit's, which wrote the journals and records of earlier versions.
#include "platform/digest/sha256.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <algorithm>
#include <random>

namespace {

TEST(Sha256, GivesTheStandardsDigestsWholeOrInPiecesAsTheToolkitDid) {
  EXPECT_EQ(platform::f_sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(platform::f_sha256_hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(platform::f_sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

  std::mt19937 random(7);
  for (const int size : {1, 63, 64, 65, 4096, 1 << 20}) {
    SCOPED_TRACE(size);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(random());
    const QByteArray whole = platform::f_sha256_hex(bytes);
    EXPECT_EQ(whole, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    platform::Sha256 pieces;
    for (qsizetype at = 0; at < bytes.size(); at += 1000)
      pieces.add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1000, bytes.size() - at)));
    EXPECT_EQ(pieces.f_hex(), whole);
  }
}

}  // namespace
