// A bad source is reported with its line, exit code 1, and no installation folder appears.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/file_bytes.h"
#include "common/temp_install.h"
#include "mkdict/source_reader.h"

using mkdict::kMaxLineBytes;
using testing_support::TempInstall;

namespace {

struct BadSource {
  const char* text;
  int line;
  const char* says;
};

// What a finished mkdict run gave.
struct MkdictRun {
  int exit = -1;
  QString output;
};

// Writes `bytes` as the source `source` and runs mkdict on it into `out`.
MkdictRun f_mkdict_on(const QString& source, const QByteArray& bytes, const QString& out) {
  EXPECT_TRUE(testing_support::s_put(source, bytes));
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(NELVO_MKDICT, {source, out});
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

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
      {"[texts d8]\n1 a\n[headwords]\n5 1\n[phrases]\n5\n", 6, "I_MID_M 5 is also a headword's I_MID"},
      {"[texts d681]\n1 猫\n[texts d682]\n2 ねこ\n[jp words]\n10 1 2\n10 1 2\n", 7,
       "I_MID_JP 10 is given twice"},
      {"[jp endings]\n1 む\n[jp paradigms]\n105 3096 1\n105 3096 1\n", 5,
       "CLASS 105 FORM 3096 is given twice"},
      {"[texts d7]\n1 а\n[endings]\n1 9 1\n1 9 1\n", 5, "S_PT_H 1 S_HEN 9 is given twice"},
      {"[type heads]\n10 7 9\n10 7 9\n", 3, "C_HEP 10 is given twice"},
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

TEST(MkdictErrors, BadBytesAreReportedWithTheirLine) {
  const struct {
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"[level 0]\n\xcc\xe0\xec\xe0\n", "bad.txt:2: the line is not valid UTF-8"},  // another 8-bit code
      // Lines ended by CR alone once read as a single comment and built an empty installation.
      {"# sample\r[level 0]\rмама\r", "bad.txt:1: a carriage return inside the line"},
      {"[level 0]\r\nмама\r\nпа\rпа\r\n", "bad.txt:3: a carriage return inside the line"},
      {QByteArray("[level 0]\n[lev\0el]\n", 19), "bad.txt:2: the line holds a NUL byte"},
      {QByteArray("[lev\0el 0]\nмама\n", 20), "bad.txt:1: the line holds a NUL byte"},
      // Lines read on well past the first block read are still counted.
      {"[level 0]\n" + QByteArray("мама\n").repeated(30000) + QByteArray("па\0па\n", 10),
       "bad.txt:30002: the line holds a NUL byte"},
      {"[level 0]\n# " + QByteArray(kMaxLineBytes - 1, 'x') + "\r\nмама\n",
       "bad.txt:2: the line is longer than 262144 bytes"},
      {QByteArray(kMaxLineBytes + 1, ' '), "bad.txt:1: the line is longer than 262144 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    QTemporaryDir dir;
    const MkdictRun run = f_mkdict_on(dir.path() + "/bad.txt", c.bytes, dir.path() + "/out");
    EXPECT_EQ(run.exit, 1);
    const QString& log = run.output;
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.says))) << log.toStdString();
    EXPECT_TRUE(log.endsWith("\n")) << "the whole message is printed";
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out"));
  }
}

// A run killed before it could rename its staging folder leaves it behind; the next run to the
// same place removes it, but leaves a run still at work and folders that are not mkdict's alone.
TEST(MkdictErrors, StagingFoldersOfKilledRunsAreRemoved) {
  QTemporaryDir dir;
  const QString base = dir.path() + "/out.partial-";
  for (const char* name : {"dead01", "live01", "other1"}) ASSERT_TRUE(QDir().mkpath(base + name));
  QLockFile live(base + "live01/mkdict.lock");
  ASSERT_TRUE(live.tryLock(0));
  // The same lock, as a process that has ended left it.
  QProcess ended;
  ended.start("true", {});
  ASSERT_TRUE(ended.waitForStarted(60000));
  const qint64 ended_pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(60000));
  QByteArray lock = testing_support::f_bytes(base + "live01/mkdict.lock");
  lock = QByteArray::number(ended_pid) + lock.mid(lock.indexOf('\n'));
  QFile dead(base + "dead01/mkdict.lock");
  ASSERT_TRUE(dead.open(QIODevice::WriteOnly));
  dead.write(lock);
  dead.close();

  const MkdictRun run = f_mkdict_on(dir.path() + "/s.txt", "[level 0]\nмама\n", dir.path() + "/out");
  EXPECT_EQ(run.exit, 0) << run.output.toStdString();
  QStringList left = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  left.sort();
  EXPECT_EQ(left.join(' ').toStdString(), "out out.partial-live01 out.partial-other1");
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out/mkdict.lock"));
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

// The longest lines a source may hold are taken, whether they end in LF, CR LF or the file's end.
TEST(MkdictErrors, LinesUpToTheLimitAreTaken) {
  const QByteArray comment = "# " + QByteArray(kMaxLineBytes - 2, 'x');
  const QByteArray longest_description = "7 0 " + QString(65535, QChar(u'日')).toUtf8();
  const QByteArray sources[] = {
      comment + "\n[level 0]\nмама\n",
      comment + "\r\n[level 0]\r\nмама\r\n",
      "[level 0]\nмама\n" + comment,
      "[texts d04]\n" + longest_description + "\n",
  };
  for (const QByteArray& bytes : sources) {
    SCOPED_TRACE(bytes.left(40).toStdString());
    QTemporaryDir dir;
    const MkdictRun run = f_mkdict_on(dir.path() + "/long.txt", bytes, dir.path() + "/out");
    EXPECT_EQ(run.exit, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/out/voice/lv_0.mp3"));
  }
}

// A source that never ends a line is refused at line 1 as soon as that line is past the limit,
// not read on without end: a device that gives NUL bytes for ever, and a pipe that gives "x" for
// ever (fed here up to a bound, so that a reader that does not stop shows as one fed to the end).
TEST(MkdictErrors, EndlessSourcesAreRefusedAtTheirFirstLine) {
  QTemporaryDir dir;
  {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(NELVO_MKDICT, {"/dev/zero", dir.path() + "/out"});
    const bool ended = p.waitForFinished(15000);
    if (!ended) {
      p.kill();
      p.waitForFinished(60000);
    }
    EXPECT_TRUE(ended) << "mkdict was still reading /dev/zero";
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAll()), "/dev/zero:1: the line holds a NUL byte\n");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out"));
  }
  {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(NELVO_MKDICT, {"/dev/stdin", dir.path() + "/out"});
    ASSERT_TRUE(p.waitForStarted(60000));
    const QByteArray block(64 * 1024, 'x');
    constexpr qint64 kBound = 64 * 1024 * 1024;
    qint64 fed = 0;
    QElapsedTimer clock;
    clock.start();
    while (fed < kBound && p.state() == QProcess::Running && clock.elapsed() < 60000) {
      p.write(block);
      while (p.bytesToWrite() > 0 && p.waitForBytesWritten(1000)) {
      }
      if (p.bytesToWrite() > 0) break;  // mkdict has stopped reading
      fed += block.size();
    }
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_LT(fed, kBound) << "mkdict read the whole bound";
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAll()), "/dev/stdin:1: the line is longer than 262144 bytes\n");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out"));
  }
}
