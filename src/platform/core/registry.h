// The settings file: a stand-in for the current user's registry key, one group per section
// ("SetUp", "Maintenance", "1.0", "2.0"). It lives at
// $XDG_CONFIG_HOME/Orvandelle/Brenvik.ini; nothing is written until a write call.
#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace platform {

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The stored value, or `fallback` when the section or the value is absent. An integer
  // stored as text that does not read as a number gives `fallback` too.
  int read_int(const QString& section, const QString& name, int fallback) const;
  QString read_text(const QString& section, const QString& name, const QString& fallback) const;

  void write_int(const QString& section, const QString& name, int value);
  void write_text(const QString& section, const QString& name, const QString& value);

  // Writes pending values to disk; false when the file could not be written. Damage that
  // reading the file met is no failure here: the write replaces the file.
  bool sync();

  // Full path of the settings file.
  QString file_name() const;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace platform
