/*
 * Wraps an OpenSSL digest context set up for SHA-256: add feeds bytes over any number of calls,
 * f_hex finishes it once and hex-encodes the result, and any library failure is thrown as
 * std::bad_alloc.
 */
#include "platform/digest/sha256.h"

#include <openssl/evp.h>

#include <new>

namespace platform {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
    // The destructor never runs when a constructor throws, so the context is freed here; freeing a
    // null one does nothing.
    EVP_MD_CTX_free(context_);
    throw std::bad_alloc();
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::add(QByteArrayView bytes) {
  if (!bytes.isEmpty() &&
      EVP_DigestUpdate(context_, bytes.data(), static_cast<std::size_t>(bytes.size())) != 1)
    throw std::bad_alloc();
}

QByteArray Sha256::f_hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_, digest, &length) != 1) throw std::bad_alloc();
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

QByteArray f_sha256_hex(QByteArrayView bytes) {
  Sha256 hash;
  hash.add(bytes);
  return hash.f_hex();
}

}  // namespace platform
