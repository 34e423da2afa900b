// A virtual X server for a test that starts a program on a display: Xvfb started on a display it
// picks free, and an authority file that makes it refuse every client without the key.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <string>

namespace testing_support {

// Starts Xvfb in `server` with `arguments` added; the display it took (":N") once it takes
// connections, or empty when it did not start.
inline std::string f_xvfb_started(QProcess& server, const QStringList& arguments = {}) {
  // It writes its display's number once it takes connections.
  server.start("Xvfb",
               QStringList{"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"} + arguments);
  if (!server.waitForStarted(120000)) return {};
  for (QDeadlineTimer deadline(120000); !server.canReadLine() && !deadline.hasExpired();)
    server.waitForReadyRead(100);
  const QByteArray number = server.readLine().trimmed();
  return number.isEmpty() ? std::string() : ":" + number.toStdString();
}

// Writes at `path` an X authority file with one random key that holds for every display: a
// server given it with "-auth" lets in only clients that name the file in XAUTHORITY. Whether
// it could.
inline bool f_x_key_written(const QString& path) {
  const auto field = [](const QByteArray& bytes) {
    return QByteArray(1, static_cast<char>(bytes.size() >> 8)) + static_cast<char>(bytes.size() & 0xff) +
           bytes;
  };
  QByteArray key(16, '\0');
  for (char& c : key) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  // Family "any address" (0xffff), no address, no display number, the key's kind, the key.
  const QByteArray entry =
      QByteArray("\xff\xff", 2) + field({}) + field({}) + field("MIT-MAGIC-COOKIE-1") + field(key);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size() && file.flush();
}

}  // namespace testing_support
