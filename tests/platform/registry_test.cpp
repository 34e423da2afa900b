/*
 * Tests Registry, a settings store kept as an INI file under XDG_CONFIG_HOME. Every test starts
 * and ends with the settings cleared, so no value carries from one test to the next. Reads give
 * the fallback for absent keys or text that is no number, and write nothing; writes reach the file
 * through sync, whose result the tests check.
 */
#include "platform/core/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "common/file_bytes.h"
#include "common/temp_install.h"

namespace {

using platform::Registry;

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::clear_settings(); }
  void TearDown() override { testing_support::clear_settings(); }
};

TEST_F(RegistryTest, AbsentValuesReadAsTheFallback) {
  Registry r;
  EXPECT_EQ(r.read_int("SetUp", "DisplayMode", 1), 1);
  EXPECT_EQ(r.read_text("2.0", "INSTALLDIR", "none"), "none");
  // Reading an absent key must not create the file.
  EXPECT_FALSE(QFileInfo::exists(r.file_name())) << "reading writes nothing";
}

TEST_F(RegistryTest, FileLivesUnderTheConfigFolder) {
  Registry r;
  // The expected path is built from XDG_CONFIG_HOME, so the environment must set that variable.
  const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Orvandelle/Brenvik.ini";
  EXPECT_EQ(r.file_name(), expected);
  r.write_int("SetUp", "MaxPhrase", 7);
  ASSERT_TRUE(r.sync());
  QFile f(expected);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray ini = f.readAll();
  EXPECT_TRUE(ini.contains("[SetUp]")) << ini.constData();
  EXPECT_TRUE(ini.contains("MaxPhrase=7")) << ini.constData();
}

TEST_F(RegistryTest, ValuesReadBackUnchanged) {
  // Each text holds something an INI file treats specially: commas, semicolons, quotes,
  // backslashes, "=", outer spaces, an "@Invalid()" form, a line break, non-ASCII letters, and
  // digits that must come back as text.
  const QStringList texts = {"",
                             "/home/u/Brenvik/",
                             " lead and trail ",
                             "a,b,c",
                             "semi;colon",
                             "@Invalid()",
                             "q\"uote",
                             "back\\slash",
                             "k=v",
                             "12",
                             QString::fromUtf8("辞書 слово"),
                             "two\nlines"};
  // The list includes the int range's minimum and maximum.
  const int numbers[] = {0, 1, -1, 255, 2000, -2147483647 - 1, 2147483647};
  {
    Registry r;
    for (int i = 0; i < texts.size(); ++i) r.write_text("SetUp", "t" + QString::number(i), texts[i]);
    for (int n : numbers) r.write_int("1.0", "n" + QString::number(n), n);
    ASSERT_TRUE(r.sync());
  }
  Registry r;  // reads the file anew
  for (int i = 0; i < texts.size(); ++i)
    EXPECT_EQ(r.read_text("SetUp", "t" + QString::number(i), "fallback"), texts[i]);
  for (int n : numbers) EXPECT_EQ(r.read_int("1.0", "n" + QString::number(n), 99), n);
  // An int written can also be read as text, here "255".
  EXPECT_EQ(r.read_text("1.0", "n255", ""), "255");
}

TEST_F(RegistryTest, SectionsAreSeparateAndTextThatIsNoNumberGivesTheFallback) {
  Registry r;
  r.write_int("SetUp", "Keyboard", 2);
  r.write_text("Maintenance", "Keyboard", "x");
  r.write_text("SetUp", "UserDic", "not a number");
  EXPECT_EQ(r.read_int("SetUp", "Keyboard", 0), 2);
  EXPECT_EQ(r.read_text("Maintenance", "Keyboard", ""), "x");
  // "x" is no number, so the fallback 5 comes back; the 2 under SetUp does not reach the
  // Maintenance section.
  EXPECT_EQ(r.read_int("Maintenance", "Keyboard", 5), 5);
  EXPECT_EQ(r.read_int("SetUp", "UserDic", 3), 3);
}

TEST_F(RegistryTest, SeesValuesWrittenByAnotherWriter) {
  testing_support::set_install_dir("/opt/dic");
  Registry r;
  EXPECT_EQ(r.read_text("2.0", "INSTALLDIR", ""), "/opt/dic");
}

// Damage that reading the file met stays in the store's status and would hide a write's own
// error; a save tells only whether it was written. The file's place taken by a folder stops the
// write even for a user whom permissions do not stop.
TEST_F(RegistryTest, ASaveTellsItsOwnOutcomeAfterReadingDamage) {
  const QString ini = Registry().file_name();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
  // Valid sections come first, followed by 4096 bytes of noise that reading meets.
  const QByteArray damaged =
      "[2.0]\nINSTALLDIR=/opt/dic\n[SetUp]\nMaxPhrase=7\n" + testing_support::f_noise_bytes(4096, 7);
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "writable" : "a folder in the file's place");
    ASSERT_TRUE(testing_support::s_put(ini, damaged));
    Registry r;
    EXPECT_EQ(r.read_int("SetUp", "MaxPhrase", 0), 7);
    if (!writable) {
      ASSERT_TRUE(QFile::remove(ini));
      // A folder now holds the file's name, so the save fails even for root.
      ASSERT_TRUE(QDir().mkdir(ini));
    }
    r.write_int("SetUp", "MaxPhrase", 9);
    EXPECT_EQ(r.sync(), writable);
    if (writable) {
      // The rewrite drops the noise, checked through its last 64 bytes, yet keeps INSTALLDIR.
      EXPECT_FALSE(testing_support::f_bytes(ini).contains(damaged.right(64)));
      EXPECT_EQ(Registry().read_text("2.0", "INSTALLDIR", {}), "/opt/dic");
      EXPECT_EQ(Registry().read_int("SetUp", "MaxPhrase", 0), 9);
    }
  }
  // The folder from the last case is removed so the cleanup that follows can run.
  EXPECT_TRUE(QDir(ini).removeRecursively());
}

}  // namespace
