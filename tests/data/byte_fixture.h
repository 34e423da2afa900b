// Small binary fixtures for the data layer tests: big-endian fields put together in memory and
// written to a file in a temporary folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace testing_support {

// Appends `value` as `width` big-endian bytes.
inline QByteArray& be(QByteArray& bytes, long long value, int width) {
  for (int i = width - 1; i >= 0; --i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

// A sorted record table: the count, then each record's fields (value, width).
inline QByteArray table(std::initializer_list<std::initializer_list<std::pair<long long, int>>> records) {
  QByteArray bytes;
  be(bytes, static_cast<long long>(records.size()), 4);
  for (const auto& record : records)
    for (const auto& [value, width] : record) be(bytes, value, width);
  return bytes;
}

class ByteFiles {
 public:
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    return path(name);
  }
  QByteArray read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace testing_support
