// Every dictionary file of the sample installation damaged one byte at a time (each byte of its
// count and of its first record, its last byte, and bytes spread over its records), with searches
// run over each damage: the program neither crashes, nor trips a sanitizer, nor hangs. The fuzz
// target over the same files tries far more.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/app_test.h"
#include "support/fuzz_app.h"
#include "support/install_damage.h"
#include "support/lookup_drive.h"

namespace {

using testing_support::f_sample_source;

// Bytes spread over the records of a file besides its head and its last byte.
constexpr int kSpread = 4;

QList<quint32> f_sweep_offsets(qint64 size) {
  QList<quint32> offsets;
  for (qint64 at = 0; at < qMin<qint64>(size, 8); ++at) offsets << quint32(at);
  for (int k = 1; k <= kSpread; ++k) offsets << quint32(8 + (size - 8) * k / (kSpread + 1));
  offsets << quint32(size - 1);
  QList<quint32> inside;
  for (quint32 at : offsets)
    if (qint64(at) < size && !inside.contains(at)) inside << at;
  return inside;
}

class CorruptionSweep : public testing_support::AppTest {};

TEST_F(CorruptionSweep, EachFileFlippedByteByByteIsSearchedWithoutFault) {
  fuzz_support::QuietDialogs quiet;
  TfMain& f = f_start(f_sample_source());
  platform::set_dialogs(&quiet);
  int damaged = 0;
  for (const QString& path : fuzz_support::f_dictionary_files(install->data_folder())) {
    const qint64 size = QFileInfo(path).size();
    for (quint32 offset : f_sweep_offsets(size)) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      file.seek(offset);
      char byte = 0;
      ASSERT_TRUE(file.getChar(&byte));
      file.close();
      fuzz_support::Damage flip;
      flip.offset = offset;
      flip.bytes = QByteArray(1, char(byte ^ 0xFF));
      {
        fuzz_support::FileDamage put(path, flip);
        fuzz_support::s_files_reopen(f);
        fuzz_support::s_lookups_run_short(f);
      }
      ++damaged;
    }
  }
  fuzz_support::s_files_reopen(f);
  platform::set_dialogs(&boxes);
  EXPECT_GT(damaged, 0);
}

}  // namespace
