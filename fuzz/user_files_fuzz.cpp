// One user file of the sample (a user-dictionary table, the catalogue pair or the first
// dictionary's word-list pair) damaged while it holds registered pairs; the user files read again
// as start-up reads them, then a registration, the deletion of the first listed pair and searches
// for registered words. Besides no crash, no sanitizer report and no hang: a table the soundness
// check refuses is not written to, each operation on tables that passed the soundness
// check and were consistent leaves them consistent (whatever the catalogue and word lists say),
// and no operation leaves its journal behind.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/file_kinds.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "support/fuzz_app.h"
#include "support/install_damage.h"
#include "support/lookup_drive.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/user_files_check.h"
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

struct Pair {
  const char* ru;
  int stress;
  const char* jp;
  const char* yomi;
  const char* description_ru;
  const char* description_jp;
  int category;
};

// A user headword with descriptions and a category, a standard headword, a user phrase: between
// them every group of user files holds records.
const Pair kRegistered[] = {{"самовар", 6, "湯沸かし", "ゆわかし", "быт.", "ロシアの", 2},
                            {"книга", 3, "書籍", "しょせき", "", "", 0},
                            {"добрый вечер", 0, "こんばんは", "こんばんは", "", "", 0}};
const Pair kRegisteredPerInput = {"собака", 4, "犬", "いぬ", "", "", 0};

QStringList files;                   // the files an input may damage
QMap<QString, QByteArray> pristine;  // every one of them with the registered pairs in place

QByteArray f_read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void s_fail(const char* what, const QString& path) {
  std::fprintf(stderr, "user_files_fuzz: %s: %s\n", what, qPrintable(path));
  std::abort();
}

QString f_journal_folder(const TfMain& f) { return f.st.data_folder() + QStringLiteral("undo"); }

// Puts back every file an earlier input changed, and drops what an earlier input left behind.
void s_pristine_restore(const TfMain& f) {
  for (auto it = pristine.cbegin(); it != pristine.cend(); ++it) {
    if (f_read(it.key()) == it.value()) continue;
    QFile out(it.key());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(it.value()) != it.value().size())
      s_fail("cannot restore", it.key());
  }
  QDir(f_journal_folder(f)).removeRecursively();
}

// What start-up does with the user files (the tables themselves are opened by each operation),
// then the first dictionary made current as a click on the catalogue makes it.
void s_user_files_reload(TfMain& f) {
  // A fresh start: nothing blocked by what an earlier input damaged.
  f.catalogue_blocked = false;
  f.word_lists_blocked.clear();
  s_user_files_recover(f);
  s_dic_list_load(f);
  if (f.lb_dic_name->count() > 0) {
    f.lb_dic_name->set_item_index(0);
    lb_dic_nameClick(f);
  }
  s_word_list_load(f);
}

void s_register(TfMain& f, const Pair& p) {
  f.e_new_word_ru->setText(QString::fromUtf8(p.ru));
  f.e_rik2->setText(QStringLiteral("0"));
  f.e_rik->setText(QString::number(p.stress));
  f.e_new_word_jp->setText(QString::fromUtf8(p.jp));
  f.e_new_word_yomi->setText(QString::fromUtf8(p.yomi));
  f.cb_hin->setCurrentIndex(0);
  f.cb_cate->setCurrentIndex(p.category);
  f.Memo4->setPlainText(QString::fromUtf8(p.description_ru));
  f.Memo5->setPlainText(QString::fromUtf8(p.description_jp));
  s_ndx_ins_allow(f, 1);
  s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
}

void s_delete_first(TfMain& f) {
  if (f.lb_user_word->count() == 0) return;
  f.lb_user_word->set_item_index(0);
  s_ndx_ins_allow(f, 1);
  s_word_del(f, 0);
  s_ndx_ins_allow(f, 0);
}

void s_consistent_check(const TfMain& f, const char* operation) {
  const QStringList problems = testing_support::f_user_file_problems(f.st);
  if (!problems.isEmpty())
    fuzz_support::s_property_fail(
        QStringLiteral("%1 left the user files inconsistent: %2")
            .arg(QLatin1StringView(operation), problems.join(QStringLiteral("; "))));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  f.st.lang_flag = 0;
  f.user_name = QStringLiteral("sample");
  s_user_files_reload(f);
  for (const Pair& p : kRegistered) s_register(f, p);
  if (f.lb_user_word->count() != static_cast<int>(std::size(kRegistered)))
    s_fail("the pairs were not registered", f.st.data_folder());
  if (!userdic::f_user_files_sound(f.st)) s_fail("the registered files are damaged", f.st.data_folder());
  const QStringList problems = testing_support::f_user_file_problems(f.st);
  if (!problems.isEmpty())
    s_fail("the registered files are not consistent", problems.join(QStringLiteral("; ")));

  for (int k = 0; k < data::kUserFileCount; ++k) files << f.st.user_file_path[k];
  files << f.catalogue_name_path << f.catalogue_attr_path << f_uwl_name(f, 0) << f_uwl_name(f, 1);
  for (const QString& path : files) {
    if (!QFile::exists(path)) s_fail("missing", path);
    pristine[path] = f_read(path);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  s_pristine_restore(f);
  const fuzz_support::Damage damage = fuzz_support::f_damage_decode(data, size, files.size());
  const QString& damaged_path = files[damage.file];
  fuzz_support::FileDamage put(damaged_path, damage);
  const QByteArray damaged = f_read(damaged_path);

  s_user_files_reload(f);
  // Only reads; reports a damaged table (its count, an address, a record or a reference).
  const bool sound = userdic::f_user_files_sound(f.st);
  // Damage the soundness check lets through may already break the references; an operation on
  // files that were consistent must leave them so.
  const bool consistent = sound && testing_support::f_user_file_problems(f.st).isEmpty();

  s_register(f, kRegisteredPerInput);
  if (consistent) s_consistent_check(f, "a registration");
  s_delete_first(f);
  if (consistent) s_consistent_check(f, "a deletion");
  fuzz_support::s_lookup(f, QString::fromUtf8(kRegistered[0].ru), false);
  fuzz_support::s_lookup(f, QString::fromUtf8(kRegistered[1].jp), true);

  if (!sound && f_read(damaged_path) != damaged) s_fail("a damaged table was written to", damaged_path);
  if (!QDir(f_journal_folder(f)).isEmpty()) s_fail("an operation left its journal", f_journal_folder(f));
  return 0;
}
