#include "userdic/exchange_format.h"

#include "platform/core/registry.h"

namespace {

void s_utf16_append(QByteArray& out, const QString& text) {
  for (QChar c : text) {
    out.append(static_cast<char>(c.unicode() & 0xFF));
    out.append(static_cast<char>(c.unicode() >> 8));
  }
}

QString f_fixed(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

}  // namespace

QString f_ver_stamp_of(const QString& version) {
  const int tail = version.contains(u'i') ? 6 : 5;
  return version.mid(0, 1) + version.mid(2, 2) + version.mid(tail, 3);
}

QString f_ver_stamp() {
  const platform::Registry reg;
  return f_ver_stamp_of(reg.read_text("2.0", "VERSION", QString()));
}

QByteArray f_exchange_header(const QString& name, const QString& owner, const QString& stamp,
                             const QString& version, const QString& identity, int lock) {
  const QString n = name.left(255);
  const QString o = owner.left(99);
  QByteArray out;
  out.append(static_cast<char>(n.size()));
  s_utf16_append(out, n);
  out.append(static_cast<char>(o.size()));
  s_utf16_append(out, o);
  s_utf16_append(out, f_fixed(stamp, 14));
  s_utf16_append(out, f_fixed(version, 6));
  s_utf16_append(out, f_fixed(identity, 39));
  out.append(static_cast<char>(lock));
  return out;
}
