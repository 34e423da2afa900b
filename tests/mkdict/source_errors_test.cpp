// A bad source is reported with its line, exit code 1, and no installation folder appears.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "common/temp_install.h"
#include "common/file_bytes.h"

using testing_support::TempInstall;

namespace {

struct BadSource {
  const char* text;
  int line;
  const char* says;
};

}  // namespace

TEST(MkdictErrors, ReportedWithTheirLineAndNothingWritten) {
  const BadSource cases[] = {
      {"мама\n", 1, "before the first [section]"},
      {"# comment\n\n[levle 0]\n", 3, "unknown section [levle 0]"},
      {"[level 5]\n", 1, "level \"5\" is not 0 to 4"},
      {"[level]\n", 1, "unknown section [level]"},
      {"[level 0]\nмама\n\n# ok so far\nx\u00e4\u4e00\U0001F600\n", 5, "CP932"},
      {"[phrasebook 99]\n", 1, "no phrasebook section"},
      {"[d53 prefixes]\n1 2 3\n1 2\n", 3, "three numbers"},
      {"[d53 prefixes]\n1 12x 3\n", 2, "I_TAN \"12x\""},
      {"[d53 prefixes]\n65536 0 0\n", 2, "S_PRE \"65536\""},
      {"[d53 prefixes]\n0 0x80000000 0\n", 2, "I_TAN"},
      {"[d53 prefixes]\n0 -1 0\n", 2, "I_TAN"},
      {"[d53 directory]\n18 4\n", 2, "member \"18\""},
      {"[d53 directory]\n5 4\n05 6\n", 3, "member 5 is given twice"},
      {"[catalogue]\n1 | 0 | 20240105093000 | 0 | -\n", 2, "seven fields"},
      {"[catalogue]\n1 | 2 | 20240105093000 | 0 | - | o | n\n", 2, "LOCK"},
      {"[catalogue]\n1 | 0 | 2024010509300 | 0 | - | o | n\n", 2, "STAMP"},
      {"[catalogue]\n1 | 0 | 20240105093000 | 0 | short | o | n\n", 2, "IDENTITY"},
      {"[catalogue]\n1000 | 0 | 20240105093000 | 0 | - | o | n\n", 2, "NUMBER"},
      {"[catalogue]\n1 | 0 | 20240105093000 | 0 | - | o | n\n1 | 0 | 20240105093000 | 0 | - | o | m\n", 3,
       "number 1 is given twice"},
      {"[catalogue]\n1 | 0 | 20240105093000 | 0 | - | o | \n", 2, "NAME is empty"},
      {"[omit]\nd9_0\n", 2, "not a file mkdict writes"},
      {"[truncate]\nd53_0\n", 2, "NAME LENGTH"},
      // Found only while writing, still tied to its line.
      {"[d53 prefixes]\n1 1 1\n[truncate]\nd53_0 91\n", 4, "has only 90 bytes"},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.text);
    TempInstall install(QString::fromUtf8(c.text));
    EXPECT_FALSE(install.ok());
    EXPECT_TRUE(install.log().contains(QString("source.txt:%1: ").arg(c.line)))
        << install.log().toStdString();
    EXPECT_TRUE(install.log().contains(QString::fromUtf8(c.says))) << install.log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(install.folder()));
    // No staging folder is left behind either.
    EXPECT_EQ(QFileInfo(install.folder()).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"source.txt"});
  }
}

TEST(MkdictErrors, InvalidUtf8IsReportedWithItsLine) {
  QTemporaryDir dir;
  QFile source(dir.path() + "/bad.txt");
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("[level 0]\n\xcc\xe0\xec\xe0\n");  // a word in another 8-bit code
  source.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(NELVO_MKDICT, {source.fileName(), dir.path() + "/out"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAll()).contains("bad.txt:2: the line is not valid UTF-8"));
}

TEST(MkdictErrors, AnExistingInstallationIsNeverWrittenOver) {
  TempInstall first("[level 0]\nмама\n");
  ASSERT_TRUE(first.ok()) << first.log().toStdString();
  const QByteArray before = testing_support::f_bytes(first.data_folder() + "lv_0.mp3");
  QTemporaryDir dir;
  QFile source(dir.path() + "/s.txt");
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("[level 0]\nпапа\n");
  source.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(NELVO_MKDICT, {source.fileName(), first.folder()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAll()).contains("already exists and is not an empty folder"));
  EXPECT_EQ(testing_support::f_bytes(first.data_folder() + "lv_0.mp3"), before);

  // An empty folder is taken.
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/empty"));
  p.start(NELVO_MKDICT, {source.fileName(), dir.path() + "/empty"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.path() + "/empty/voice/lv_0.mp3"));
}
