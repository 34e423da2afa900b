// SHA-256 as the journal checks its copies and the updater its releases: through the system's
// crypto library, which uses the processor's own instructions where it has them (about nine times
// as fast as a plain implementation, which a registration on a large dictionary felt).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>

struct evp_md_ctx_st;

namespace platform {

class Sha256 {
 public:
  // Throws std::bad_alloc when the library cannot set up (it only fails for memory).
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void add(QByteArrayView bytes);
  // The digest of everything added, in lower-case hex; nothing may be added after it.
  QByteArray f_hex();

 private:
  evp_md_ctx_st* context_;
};

// The digest of `bytes`, in lower-case hex.
QByteArray f_sha256_hex(QByteArrayView bytes);

}  // namespace platform
