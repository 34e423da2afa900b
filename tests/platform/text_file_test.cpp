#include "platform/core/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "platform/core/file_hooks.h"
#include "platform/place/access_list.h"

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

// What the code page cannot read stands as U+FFFD, one for each byte or sequence, where it was:
// never as a character a line may hold, and never left out.
TEST_F(TextFileTest, TheCodePageMarksWhatItCannotRead) {
  const QString bad(QChar(0xFFFD));
  const QString yomu = QString::fromUtf8("読む");
  struct Case {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"\xFE\xFF", bad + bad},
      {"\x80|\xA0|\xFD", bad + "|" + bad + "|" + bad},
      // A lead byte at the end, or before a byte that cannot follow it, which is read on its own.
      {"a\x82", "a" + bad},
      {"\x82 b\x93\r\n", bad + " b" + bad + "\r\n"},
      // A lead and a trail byte that make no character.
      {"\x85\x40x", bad + "x"},
      {"\x93\xC7\xFF\x82\xDE", yomu.left(1) + bad + yomu.mid(1)},
      // Readable text is as it was.
      {"\x93\xC7\x82\xDE\xB1", yomu + QString::fromUtf8("ｱ")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::from_code_page(c.bytes), c.text) << c.bytes.toHex().constData();
    EXPECT_EQ(platform::decode_line_text(c.bytes, false), c.text) << c.bytes.toHex().constData();
  }
  EXPECT_EQ(platform::to_code_page(platform::from_code_page("\x93\xC7\x82\xDE\xB1\x1A\x1C\x7F")),
            QByteArray("\x93\xC7\x82\xDE\xB1\x1A\x1C\x7F"));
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

// A rewrite gives the new file what any replacing file keeps of the old one: its mode and access
// list. A link in the file's place is replaced, and the file it leads to lends it nothing: the new
// file has what any new file of the process gets.
TEST_F(TextFileTest, ARewriteKeepsTheOldFilesRightsAndTakesNoneThroughALink) {
  struct Rights {
    mode_t mode = 0;
    platform::AccessList acl;
  };
  const auto rights = [this](const QString& name) {
    Rights seen;
    const int fd = ::open(QFile::encodeName(path(name)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) seen = {st.st_mode & 07777, platform::f_access_list(fd, st)};
    if (fd >= 0) ::close(fd);
    return seen;
  };
  put("listed", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path("listed")).constData(), 0640), 0);
  ASSERT_EQ(QProcess::execute("setfacl", {"-m", "u:4242:r", path("listed")}), 0);
  const Rights before = rights("listed");
  ASSERT_EQ(before.acl.size(), 5u) << "owner, owning group, the named user, mask, others";
  ASSERT_TRUE(platform::write_lines(path("listed"), {"new"}, TextEncoding::Utf8));
  EXPECT_EQ(rights("listed").mode, 0640u);
  EXPECT_TRUE(rights("listed").acl == before.acl) << rights("listed").acl.size() << " entries";

  put("private", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path("private")).constData(), 0600), 0);
  ASSERT_EQ(::symlink("private", QFile::encodeName(path("link")).constData()), 0);
  const mode_t umask_before = ::umask(022);
  const bool written = platform::write_lines(path("link"), {"new"}, TextEncoding::Utf8);
  ::umask(umask_before);
  ASSERT_TRUE(written);
  EXPECT_EQ(rights("link").mode, 0644u) << std::oct << rights("link").mode;
  EXPECT_EQ(get("private"), QByteArray("old"));
}

// Takes every change, and keeps the system's error of the failure it is told.
struct FailureKept : platform::ChangeObserver {
  bool f_before_change(const QString&) override { return true; }
  void s_change_failed(const QString& path) override { s_write_failed(path, 0); }
  void s_write_failed(const QString& path, int error) override { failures << qMakePair(path, error); }
  QList<QPair<QString, int>> failures;
};

// The rewrite fails part-way, and the system's reason reaches the one who tells a user file's.
TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact) {
  for (const auto& [name, write] : kWriters) {
    FailureKept observer;
    platform::s_set_change_observer(&observer);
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
    platform::s_set_change_observer(nullptr);

    EXPECT_FALSE(written);
    // Page files are scratch, told by no one.
    if (std::string(name) == "synced") {
      EXPECT_EQ(observer.failures, (QList<QPair<QString, int>>{{path("keep"), EFBIG}}));
    }
    EXPECT_EQ(get("keep"), QByteArray("\xEF\xBB\xBF"
                                      "old\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"keep"})) << "no temporary file is left";
  }
}

TEST_F(TextFileTest, ADamagedSequenceSpoilsOnlyItsOwnLine) {
  const QString bad = QString(QChar(0xFFFD));
  struct Case {
    QByteArray bytes;
    bool prefer_utf8;
    QStringList lines;
  } cases[] = {
      // With the mark: UTF-8 whatever follows.
      {"\xEF\xBB\xBF"
       "a\r\nb\xFF"
       "c\r\nd\r\n",
       true,
       {"a", "b" + bad + "c", "d"}},
      {"\xEF\xBB\xBF"
       "a\r\nb\xFF"
       "c\r\nd\r\n",
       false,
       {"a", "b" + bad + "c", "d"}},
      // A sequence cut short by the line end keeps the line end.
      {"\xEF\xBB\xBF"
       "\xD0\r\nx\r\n",
       true,
       {bad, "x"}},
      {"\xEF\xBB\xBF"
       "\xE3\x81\x82\xE3\r\n",
       true,
       {QString::fromUtf8("あ") + bad}},
      // Without the mark: valid UTF-8 when UTF-8 is preferred, else the code page.
      {"\xD0\xB4\r\n", true, {QString::fromUtf8("д")}},
      {"\x93\xFA\r\n\x96\x7B\r\n", true, {QString::fromUtf8("日"), QString::fromUtf8("本")}},
      {"\x93\xFA\r\n\x96\x7B\r\n", false, {QString::fromUtf8("日"), QString::fromUtf8("本")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::split_lines(platform::decode_line_text(c.bytes, c.prefer_utf8)), c.lines)
        << c.bytes.toHex().constData() << " " << c.prefer_utf8;
  // In the code page a lead byte without its trail byte leaves the line end alone too.
  const QStringList lines = platform::split_lines(platform::decode_line_text("\x93\r\nab\r\n", false));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], "ab");
}

TEST_F(TextFileTest, ReadableLinesLeaveOutTheLinesTheirEncodingCannotRead) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "a\r\nb\xFF"
       "c\r\nd\r\n",
       {"a", "d"}},
      {"\xEF\xBB\xBF"
       "\xD0\rx\n\ny",
       {"x", "", "y"}},
      // Not UTF-8: the code page, where a lead byte without its trail byte spoils its line only.
      {"\x93\xC7\x82\xDE\r\n\x93\r\n\x82\xCB\x82\xB1",
       {QString::fromUtf8("読む"), QString::fromUtf8("ねこ")}},
      {"\x93\xC7\x82\xDE\r\nx\xFE\r\n\x82\xCB\x82\xB1\r\n\x82\xCB\x82",
       {QString::fromUtf8("読む"), QString::fromUtf8("ねこ")}},
      {"\xE3\x81\xAD\xE3\x81\x93\r\n", {QString::fromUtf8("ねこ")}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
      {"\r", {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::decode_readable_lines(c.bytes, true), c.lines) << c.bytes.toHex().constData();
}

// A file's own byte-order mark is not text, but a U+FEFF after it, or at the start of a later
// line, is a character the user's line holds and must come back.
TEST_F(TextFileTest, OnlyTheFilesOwnMarkIsDropped) {
  const QString mark(QChar(0xFEFF));
  struct Case {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"\xEF\xBB\xBF\xEF\xBB\xBFx\r\n1\r\n", {mark + "x", "1"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF", {mark + mark}},
      {"\xEF\xBB\xBF"
       "a\r\n\xEF\xBB\xBF"
       "b\r\n",
       {"a", mark + "b"}},
      // Without a mark of its own the file's first U+FEFF is taken as its mark.
      {"\xEF\xBB\xBFx\r\n\xEF\xBB\xBFy", {"x", mark + "y"}},
      {"a\r\n\xEF\xBB\xBF"
       "b",
       {"a", mark + "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().constData());
    for (const bool prefer_utf8 : {true, false}) {
      if (!prefer_utf8 && !c.bytes.startsWith("\xEF\xBB\xBF")) continue;
      EXPECT_EQ(platform::split_lines(platform::decode_line_text(c.bytes, prefer_utf8)), c.lines)
          << prefer_utf8;
    }
    EXPECT_EQ(platform::decode_readable_lines(c.bytes, true), c.lines);
    put("in", c.bytes);
    EXPECT_EQ(platform::read_lines(path("in"), TextEncoding::Utf8), c.lines);
  }
}

TEST_F(TextFileTest, ReadBytesTellsMissingFromUnreadable) {
  put("f", "abc");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  ASSERT_TRUE(QFile::link(path("gone"), path("dangling")));
  const platform::FileBytes file = platform::read_bytes(path("f"));
  EXPECT_EQ(file.state, platform::FileRead::Read);
  EXPECT_EQ(file.bytes, QByteArray("abc"));
  EXPECT_EQ(platform::read_bytes(path("none")).state, platform::FileRead::Missing);
  EXPECT_EQ(platform::read_bytes(path("folder")).state, platform::FileRead::Failed);
  EXPECT_EQ(platform::read_bytes(path("dangling")).state, platform::FileRead::Failed);
}

// Two files written together: a failure on either side leaves both as they were.
TEST_F(TextFileTest, FilesWrittenTogetherAreReplacedBothOrNeither) {
  const QByteArray old_a =
      "\xEF\xBB\xBF"
      "a1\r\na2\r\n";
  struct Case {
    const char* what;
    bool a_exists;
    std::function<void()> break_b;  // makes the write of b fail
  } cases[] = {
      {"b cannot be created", true, [this] { QDir(dir_.path()).rmdir("sub"); }},
      {"b cannot replace a folder", true, [this] { ASSERT_TRUE(QDir(path("sub")).mkdir("b")); }},
      {"a did not exist", false, [this] { ASSERT_TRUE(QDir(path("sub")).mkdir("b")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(path("sub")).removeRecursively();
    QFile::remove(path("a"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    if (c.a_exists) put("a", old_a);
    c.break_b();
    const QString failed =
        platform::write_lines_together({{path("a"), {"new"}}, {path("sub/b"), {"new"}}}, TextEncoding::Utf8);
    EXPECT_EQ(failed, path("sub/b"));
    EXPECT_EQ(get("a"), c.a_exists ? old_a : QByteArray("<missing>"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), c.a_exists ? QStringList({"a"}) : QStringList())
        << "no temporary or backup file is left";
  }
  QDir(path("sub")).removeRecursively();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  EXPECT_EQ(
      platform::write_lines_together({{path("a"), {"x"}}, {path("sub/b"), {"y", "z"}}}, TextEncoding::Utf8),
      QString());
  EXPECT_EQ(get("a"), QByteArray("\xEF\xBB\xBF"
                                 "x\r\n"));
  EXPECT_EQ(get("sub/b"), QByteArray("\xEF\xBB\xBF"
                                     "y\r\nz\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"a"}));
}

}  // namespace
