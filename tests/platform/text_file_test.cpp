#include "platform/core/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace {

using platform::TextEncoding;

class TextFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.path() + "/" + name; }
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  QByteArray get(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir_;
};

TEST_F(TextFileTest, Utf8IsWrittenWithBomAndCrLfAfterEveryLine) {
  ASSERT_TRUE(
      platform::write_lines(path("h"), {"abc", QString::fromUtf8("слово"), "", "x"}, TextEncoding::Utf8));
  EXPECT_EQ(get("h"), QByteArray("\xEF\xBB\xBF"
                                 "abc\r\n"
                                 "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\r\n"
                                 "\r\n"
                                 "x\r\n"));
  ASSERT_TRUE(platform::write_lines(path("empty"), {}, TextEncoding::Utf8));
  EXPECT_EQ(get("empty"), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(TextFileTest, ReadsEveryLineBreakWithOrWithoutBom) {
  struct Case {
    const char* bytes;
    QStringList lines;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "a\r\nb\r\n",
       {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\r\nb\r\r", {"a", "", "b", ""}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    put("in", c.bytes);
    const auto lines = platform::read_lines(path("in"), TextEncoding::Utf8);
    ASSERT_TRUE(lines.has_value()) << c.bytes;
    EXPECT_EQ(*lines, c.lines) << QByteArray(c.bytes).toHex().constData();
  }
}

TEST_F(TextFileTest, RoundTripKeepsEmptyLines) {
  const QStringList lines = {"", QString::fromUtf8("日本語"), "", ""};
  for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::CodePage}) {
    ASSERT_TRUE(platform::write_lines(path("r"), lines, e));
    EXPECT_EQ(platform::read_lines(path("r"), e), lines);
  }
}

TEST_F(TextFileTest, CodePageIsCp932) {
  const QString text = QString::fromUtf8("日本語の辞書ｶﾅ～①Я");
  const QByteArray bytes = platform::to_code_page(text);
  // 〜 (wave dash) and ① exist only in the Microsoft variant of Shift JIS.
  EXPECT_EQ(bytes, QByteArray::fromHex("93fa967b8cea82cc8eab8f91b6c5816087408460"));
  EXPECT_EQ(platform::from_code_page(bytes), text);
  ASSERT_TRUE(platform::write_lines(path("cp"), {text, "abc"}, TextEncoding::CodePage));
  EXPECT_EQ(get("cp"), bytes + "\r\nabc\r\n");
  EXPECT_EQ(platform::read_lines(path("cp"), TextEncoding::CodePage), QStringList({text, "abc"}));
}

TEST_F(TextFileTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(platform::to_code_page(QString::fromUtf8("aé日😀b")), QByteArray("a?\x93\xfa?b"));
}

TEST_F(TextFileTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(platform::read_lines(path("none"), TextEncoding::Utf8).has_value());
  EXPECT_FALSE(platform::write_lines(path("no/such/folder/f"), {"a"}, TextEncoding::Utf8));
}

// The synced writer for user data and the scratch writer for page files keep the same promise:
// the file is replaced whole or left as it was.
using Writer = bool (*)(const QString&, const QStringList&, TextEncoding);
const std::pair<const char*, Writer> kWriters[] = {{"synced", platform::write_lines},
                                                   {"scratch", platform::write_scratch_lines}};

TEST_F(TextFileTest, BothWritersReplaceTheFileWithTheSameBytes) {
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    put("page", "an older, longer page than the new one");
    ASSERT_TRUE(write(path("page"), {"abc", QString::fromUtf8("слово")}, TextEncoding::Utf8));
    EXPECT_EQ(get("page"), QByteArray("\xEF\xBB\xBF"
                                      "abc\r\n"
                                      "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\r\n"));
    EXPECT_TRUE(QFile::permissions(path("page")) & QFileDevice::ReadOther);
    EXPECT_FALSE(write(path("no/such/folder/f"), {"a"}, TextEncoding::Utf8));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"page"})) << "no temporary file is left";
  }
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact) {
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    put("keep",
        "\xEF\xBB\xBF"
        "old\r\n");
    // A file size limit makes the write fail part-way, also for a user who may write anywhere.
    struct rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = write(path("keep"), QStringList(100, "a long enough line"), TextEncoding::Utf8);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(get("keep"), QByteArray("\xEF\xBB\xBF"
                                      "old\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"keep"})) << "no temporary file is left";
  }
}

}  // namespace
