// Reading and writing whole files in tests, and bytes written out as golden values.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

namespace testing_support {

// The whole file; empty when it is empty or cannot be read (check existence apart).
inline QByteArray f_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Bytes from a list of values 0-255, for golden files written out in the test.
// Replaces the file's content; false when it cannot be written.
inline bool s_put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray f_golden(std::initializer_list<int> values) {
  QByteArray bytes;
  for (const int v : values) bytes.append(static_cast<char>(v));
  return bytes;
}

inline QByteArray f_be32(int value) {
  return f_golden({(value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF});
}

// `size` bytes of noise, the same for the same seed: binary damage in a file meant to hold text.
inline QByteArray f_noise_bytes(int size, quint32 seed) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.append(static_cast<char>(seed >> 24));
  }
  return bytes;
}

}  // namespace testing_support
