#include "platform/core/registry.h"

#include <QSettings>

namespace platform {

namespace {

QString key(const QString& section, const QString& name) { return section + '/' + name; }

}  // namespace

Registry::Registry()
    : settings_(
          std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik")) {}

Registry::~Registry() = default;

int Registry::read_int(const QString& section, const QString& name, int fallback) const {
  const QVariant value = settings_->value(key(section, name));
  if (!value.isValid()) return fallback;
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok);
  return ok ? number : fallback;
}

QString Registry::read_text(const QString& section, const QString& name, const QString& fallback) const {
  const QVariant value = settings_->value(key(section, name));
  if (!value.isValid()) return fallback;
  // A text with commas that another program wrote without quotes reads back as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return value.toString();
}

void Registry::write_int(const QString& section, const QString& name, int value) {
  settings_->setValue(key(section, name), value);
}

void Registry::write_text(const QString& section, const QString& name, const QString& value) {
  settings_->setValue(key(section, name), value);
}

bool Registry::sync() {
  settings_->sync();
  const QSettings::Status status = settings_->status();
  if (status != QSettings::FormatError) return status == QSettings::NoError;
  // A format error is damage that reading the file met, not a failed write, but the status keeps
  // the first error and so hides what the write did. Another store of the same file tells: it
  // writes again what is still pending, and reads a file the write replaced without error.
  QSettings again(settings_->fileName(), QSettings::IniFormat);
  again.allKeys();
  return again.status() == QSettings::NoError;
}

QString Registry::file_name() const { return settings_->fileName(); }

}  // namespace platform
