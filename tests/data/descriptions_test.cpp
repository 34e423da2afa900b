#include "data/descriptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <optional>
#include <vector>

#include "common/qt_print.h"
#include "common/temp_install.h"
#include "data/byte_fixture.h"
#include "data/file_slots.h"
#include "data/rtf_text.h"
#include "data/ru_markup.h"
#include "data/text_code.h"
#include "platform/core/dialogs.h"

namespace data {
namespace {

using testing_support::be;
using testing_support::TempInstall;

QByteArray f_file(const QString& path) {
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool s_file_put(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

long long f_be_at(const QByteArray& bytes, qsizetype at, int width) {
  unsigned long long v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return width == 4 ? static_cast<int>(static_cast<unsigned>(v)) : static_cast<long long>(v);
}

// The search of one index as a plain scan over the files' bytes: entries in index order, the
// first whose record holds exactly `key`; it ends at an entry the index does not hold whole or
// one with an address below -1 (no place to read the record's count from).
int f_scan(const QByteArray& index, const QByteArray& heap, const QByteArray& key) {
  const long long count = index.size() >= 4 ? f_be_at(index, 0, 4) : 0;
  for (long long i = 0; i < count; ++i) {
    const qsizetype at = 4 + static_cast<qsizetype>(i) * 8;
    if (at + 8 > index.size()) return 0;
    const long long place = f_be_at(index, at + 4, 4) + 1;
    if (place < 0) return 0;
    if (place + 2 > heap.size()) continue;
    const long long n = f_be_at(heap, place, 2);
    if (2 * n != key.size() || place + 2 + 2 * n > heap.size()) continue;
    if (heap.mid(place + 2, 2 * n) == key) return static_cast<int>(f_be_at(index, at, 4));
  }
  return 0;
}

// A description record: language byte, count, the two-byte codes.
QByteArray f_record(const MainState& m, const QString& text) {
  QByteArray key;
  f_key_enc(m, text, key);
  QByteArray bytes(1, '\0');
  be(bytes, key.size() / 2, 2);
  return bytes + key;
}

class Descriptions : public ::testing::Test {
 protected:
  void open(TempInstall& install) {
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    m.install_folder = install.folder() + "/";
    m.user_entry_base = kUserEntryBase;
    m.user_phrase_base = kUserPhraseBase;
    s_file_paths_build(m);
    s_slots_open(m);
  }
  void SetUp() override { platform::set_dialogs(&boxes); }
  void TearDown() override {
    s_slots_close(m);
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  qint64 user_size(UserFile f) const { return QFile(m.user_file_path[f]).size(); }
  void expect_standard_slots() const {
    EXPECT_EQ(m.slot[d04_0].path(), m.file_path[d04_0]);
    EXPECT_EQ(m.slot[d04_1].path(), m.file_path[d04_1]);
  }

  // f_dsc_id as a scan of the files would find it: the user id when there is one, else the
  // standard one.
  int f_scanned(const QString& text) {
    QByteArray key;
    f_key_enc(m, text, key);
    const int user = f_scan(f_file(m.user_file_path[du04_1]), f_file(m.user_file_path[du04_0]), key);
    return user != 0 ? user : f_scan(f_file(m.file_path[d04_1]), f_file(m.file_path[d04_0]), key);
  }
  // Puts user description files of `records` (id, text; a record of an empty text is left out of
  // the text file) with `count` as the index count and index entries that `entries` changes.
  struct UserRecord {
    int id;
    QString text;
    long long address = -2;  // -2: where the record is written
  };
  void s_user_put(const std::vector<UserRecord>& records, long long count, int cut = 0) {
    QByteArray heap, index;
    be(index, count, 4);
    for (const UserRecord& r : records) {
      be(index, r.id, 4);
      be(index, r.address == -2 ? heap.size() : r.address, 4);
      if (!r.text.isEmpty()) heap += f_record(m, r.text);
    }
    heap.chop(cut);
    ASSERT_TRUE(s_file_put(m.user_file_path[du04_0], heap));
    ASSERT_TRUE(s_file_put(m.user_file_path[du04_1], index));
  }

  platform::ScriptedDialogs boxes;
  MainState m;
};

TEST_F(Descriptions, UserBeforeStandardAndTheSlotsBackAfterAUserRead) {
  TempInstall install(
      "[texts d04]\n7 0 стандарт 1\n8 0 both <b>\n[texts du04]\n0x1000001 0 both <b>\n0x1000002 1 только\n");
  open(install);
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 0x1000002), "только");
  expect_standard_slots();
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 7), "стандарт 1");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 99), "");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 0x1000099), "");
  expect_standard_slots();

  const qint64 heap = user_size(du04_0);
  EXPECT_EQ(f_dsc_add(m, "стандарт 1"), 7);
  EXPECT_EQ(f_dsc_add(m, "both <b>"), 0x1000001);
  EXPECT_EQ(f_dsc_add(m, ""), 0);
  EXPECT_EQ(user_size(du04_0), heap);  // nothing appended
  expect_standard_slots();
}

TEST_F(Descriptions, AddingTheSameTextTwiceAppendsOnce) {
  TempInstall install("[texts d04]\n7 0 стандарт\n");
  open(install);
  const int id = f_dsc_add(m, "новое 説明");
  EXPECT_EQ(id, kUserEntryBase + 1);  // the first in empty user files
  const qint64 heap = user_size(du04_0);
  EXPECT_EQ(heap, 3 + 2 * 8);
  EXPECT_EQ(f_dsc_add(m, "новое 説明"), id);
  EXPECT_EQ(user_size(du04_0), heap);
  EXPECT_EQ(f_dsc_add(m, "другое"), id + 1);
  EXPECT_EQ(f_dsc_text(m, kDscFiles, id), "новое 説明");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, id + 1), "другое");
  EXPECT_EQ(f_dsc_text(m, kDscFiles, 7), "стандарт");
  expect_standard_slots();
}

TEST_F(Descriptions, RtfRunsSwitchLanguageByRun) {
  TempInstall install("[texts d04]\n7 0 да 日\n");
  open(install);
  const QByteArray ru = "\\lang1049\\f0", jp = "\\lang1041\\f1";
  EXPECT_EQ(f_dsc_rtf(m, -1, 7, 1), ru + "\\fs20" + f_rtf_esc("да") + jp + f_rtf_esc(" 日"));
  EXPECT_EQ(f_dsc_rtf(m, 0, 7, 0), ru + f_rtf_esc("да") + jp + f_rtf_esc(" 日") + ru);
  EXPECT_EQ(f_dsc_rtf(m, -1, 8, 0), "");
}

// Texts of one length that differ only in their last characters, and one that is longer.
const QString kLong = QString(300, QChar(u'ж')) + QStringLiteral("説明");
const QString kLong2 = QString(300, QChar(u'ж')) + QStringLiteral("説名");
const QString kLong3 = QString(300, QChar(u'ж')) + QStringLiteral("説明 ");

const DscHash kOneHash = [](const QByteArray&) -> std::size_t { return 1; };

// Installs a hash for the span of a scope.
class HashUsed {
 public:
  explicit HashUsed(DscHash hash) : before_(s_dsc_hash_set(hash)) {}
  ~HashUsed() { s_dsc_hash_set(before_); }
  HashUsed(const HashUsed&) = delete;
  HashUsed& operator=(const HashUsed&) = delete;

 private:
  DscHash before_;
};

TEST_F(Descriptions, FindsWhatAScanOfTheFilesFinds) {
  TempInstall install(QStringLiteral("[texts d04]\n7 0 стандарт\n8 0 ") + kLong + "\n9 0 стандарт\n");
  open(install);
  const int u = kUserEntryBase;
  struct Case {
    const char* name;
    std::vector<UserRecord> records;
    long long count;
    int cut;  // bytes cut off the end of the text file
  };
  const std::vector<Case> cases = {
      {"texts equal but for their last characters, the first of two equal ones, user before standard",
       {{u + 5, kLong2}, {u + 2, "повтор"}, {u + 3, kLong}, {u + 4, "повтор"}, {u + 6, kLong3}},
       5,
       0},
      {"a count beyond the entries the index holds", {{u + 1, "первый"}, {u + 2, "второй"}}, 9, 0},
      {"records behind the count", {{u + 1, "первый"}, {u + 2, "второй"}}, 1, 0},
      {"a record cut short by the end of the text file",
       {{u + 1, "первый"}, {u + 2, "второй"}, {u + 3, "третий"}},
       3,
       4},
      {"an address past the text file, one at -1, then more",
       {{u + 1, "", 5000}, {u + 2, "", -1}, {u + 3, "первый"}},
       3,
       0},
      {"an address that is no place ends the search",
       {{u + 1, "первый"}, {u + 2, "", -7}, {u + 3, "второй"}},
       3,
       0},
      {"no user descriptions", {}, 0, 0},
  };
  const QStringList texts = {"первый", "второй", "третий", "повтор",    "стандарт",
                             kLong,    kLong2,   kLong3,   "нет такого"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_user_put(c.records, c.count, c.cut);
    // With one hash for all codes every search meets entries of other texts before its own.
    for (const DscHash hash : {DscHash{}, kOneHash}) {
      SCOPED_TRACE(hash ? "one hash for all codes" : "the usual hash");
      const HashUsed used(hash);
      for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "index kept" : "index read for each search");
        std::optional<DscIndexKeep> keep;
        if (kept) keep.emplace(m);
        for (int round = 0; round < 2; ++round)
          for (const QString& text : texts) {
            SCOPED_TRACE(text.left(12).toStdString());
            EXPECT_EQ(f_dsc_id(m, text), f_scanned(text));
          }
      }
    }
  }
  // A sanity check of the scan itself on the first case's files.
  s_user_put(cases[0].records, cases[0].count);
  EXPECT_EQ(f_scanned(kLong), u + 3);
  EXPECT_EQ(f_scanned("повтор"), u + 2);
  EXPECT_EQ(f_scanned("стандарт"), 7);
  expect_standard_slots();
}

TEST_F(Descriptions, AKeptIndexFollowsItsAppendsAndNoticesOtherChanges) {
  TempInstall install("[texts d04]\n7 0 стандарт\n");
  open(install);
  const int u = kUserEntryBase;
  // Every append joins the one chain: the search must pass over the entries before it.
  const HashUsed used(kOneHash);
  const DscIndexKeep keep(m);
  EXPECT_EQ(f_dsc_add(m, "первый"), u + 1);
  EXPECT_EQ(f_dsc_add(m, kLong), u + 2);
  EXPECT_EQ(f_dsc_add(m, kLong2), u + 3);
  EXPECT_EQ(f_dsc_add(m, "первый"), u + 1);
  EXPECT_EQ(f_dsc_id(m, kLong2), u + 3);
  EXPECT_EQ(f_dsc_add(m, "стандарт"), 7);
  const QByteArray heap = f_file(m.user_file_path[du04_0]);
  EXPECT_EQ(heap, f_record(m, "первый") + f_record(m, kLong) + f_record(m, kLong2));

  // A deletion of an index entry: the entries behind it move down, the last stays behind the
  // count.
  QByteArray index = f_file(m.user_file_path[du04_1]);
  index = index.left(4) + index.mid(12, 16) + index.mid(20, 8);
  index[3] = 2;
  ASSERT_TRUE(s_file_put(m.user_file_path[du04_1], index));
  EXPECT_EQ(f_dsc_id(m, "первый"), 0);
  EXPECT_EQ(f_dsc_id(m, kLong2), u + 3);
  EXPECT_EQ(f_dsc_add(m, "первый"), u + 4);
  EXPECT_EQ(f_dsc_id(m, "первый"), u + 4);

  // A record changed in place, where the count, the last entry and the lengths stay: an id is
  // given only for a record that holds the text.
  QByteArray changed = f_file(m.user_file_path[du04_0]);
  const QByteArray other = f_record(m, kLong3.left(kLong.size()));
  changed.replace(heap.size() - f_record(m, kLong2).size(), other.size(), other);
  ASSERT_TRUE(s_file_put(m.user_file_path[du04_0], changed));
  EXPECT_EQ(f_dsc_id(m, kLong2), 0);

  // Files recreated empty.
  ASSERT_TRUE(s_file_put(m.user_file_path[du04_0], {}));
  ASSERT_TRUE(s_file_put(m.user_file_path[du04_1], QByteArray(4, '\0')));
  EXPECT_EQ(f_dsc_id(m, kLong), 0);
  EXPECT_EQ(f_dsc_add(m, kLong2), u + 1);
  EXPECT_EQ(f_dsc_id(m, kLong2), u + 1);
  expect_standard_slots();
}

}  // namespace
}  // namespace data
