// The line files a user's work lives in, replaced by fuzz input and read by the program as it
// reads them (and written back where it writes them): the catalogue pair, a word-list pair, a
// level list, a search history and the phrasebook master file.
#include <QFile>
#include <QListWidget>
#include <cstddef>
#include <cstdint>

#include "mainwin/app_windows.h"
#include "mainwin/history_files.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "support/fuzz_app.h"
#include "tutor/level_lists.h"
#include "tutor/phrasebook.h"
#include "tutor/tf_tutor.h"
#include "userdic/dic_catalogue.h"
#include "userdic/word_lists.h"

namespace {

void s_put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Splits the input after its kind byte into two files: a 16-bit length, then the first file's
// bytes, then the second's.
std::pair<QByteArray, QByteArray> f_two_files(const QByteArray& rest) {
  if (rest.size() < 2) return {rest, {}};
  const int first = (static_cast<unsigned char>(rest[0]) << 8) | static_cast<unsigned char>(rest[1]);
  const QByteArray body = rest.mid(2);
  return {body.left(first), body.mid(first)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::f_sample_windows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TfMain& f = fuzz_support::f_sample_windows().main();
  TfTutor& t = *fTutor;
  const QString data_folder = f.st.data_folder();
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  switch (data[0] % 5) {
    case 0: {
      const auto [names, attributes] = f_two_files(rest);
      s_put(f.catalogue_name_path, names);
      s_put(f.catalogue_attr_path, attributes);
      s_dic_list_load(f);
      if (f.lb_dic_name->count() > 0) {
        f.user_dic_no = 1;
        s_word_list_load(f);
        s_dic_list_save(f);
      }
      break;
    }
    case 1: {
      const auto [words, keys] = f_two_files(rest);
      f.user_dic_no = 1;
      s_put(f_uwl_name(f, 0), words);
      s_put(f_uwl_name(f, 1), keys);
      s_word_list_load(f);
      s_word_sort(f, 0);
      s_word_list_save(f);
      break;
    }
    case 2:
      s_put(data_folder + QStringLiteral("lv_%1.mp3").arg(rest.isEmpty() ? 0 : rest[0] % 5), rest.mid(1));
      s_level_lists_load(t);
      s_level_lists_save(t);
      break;
    case 3: {
      const QString path = f.st.install_folder + QStringLiteral("historyr");
      s_put(path, rest);
      s_history_load(*f.lbHistoryRu, path);
      f_history_save(*f.lbHistoryRu, path);
      break;
    }
    case 4:
      s_put(t.talk_master_path, rest);
      for (const char* code : {"50", "51", "0100000", "0100011"}) t_talk_load(t, QString::fromLatin1(code));
      break;
  }
  return 0;
}
