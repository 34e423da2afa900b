// The user-dictionary actions whose time grows with the dictionary: importing an exchange file,
// deleting a dictionary and the word list's two sort buttons, on a dictionary of N generated
// pairs, each with a headword of its own; and importing N pairs that each carry a Russian and a
// Japanese description of a few hundred characters, all of one length and differing only near
// their ends. The installation is built by mkdict with one empty user
// dictionary; the pairs are registered into it as one operation, and its exchange file is written
// by the export. Every iteration starts from a copy of the data folder taken before the action.
// BM_RegisterDescribed registers one more described pair on an installation holding N of them, the
// first registration of a run; BM_RegisterDescribedNext one after another of the same run.
// Besides the real time, each action reports its CPU time (`cpu_ms`, and `cpu_ms_entry` for the
// import, an entry), the most memory it took above what the process held before it
// (`peak_added_MB`, from the kernel's peak resident size, reset before the action) and the user
// files' size after it (`user_files_MB`).
//
// Each action is measured in a process of its own when NELVO_USER_DIC_FRESH is set: the program
// then prepares the pairs and exchange files of every size in one run of itself, keeps them in a
// store (NELVO_USER_DIC_STORE, else a temporary folder), and runs itself once for each action and
// size (`--benchmark_filter=^BM_Name/N/`), which takes them from the store: memory freed by
// earlier work in the same process does not hide an action's peak. With NELVO_USER_DIC_STORE set
// alone, a run takes what the store holds and adds what it prepares.
//
// NELVO_USER_DIC_SIZES (default "2000,16000") lists the sizes. With NELVO_USER_DIC_KEEP set to a
// folder, the data folder after each action's first run, after registering the pairs (with and
// without descriptions), and the lists after each sort, are copied there, to compare two builds byte for byte
// (the catalogue's update stamps aside: they take the time of the run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/exchange_import.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

using Files = QMap<QString, QByteArray>;

const char kSource[] = R"(
[texts d8]
10 дом

[headwords]
# I_MID I_GEN C_HIN S_PT S_PT_H S_RIK S_RIK2 I_HYJ
  100   10    0     0    0      2     0      0

[texts d681]
10 家

[texts d682]
20 いえ

[jp words]
# I_MID_JP I_TAN_H I_TAN_F
  300      10      20

[translations]
# I_MID S_R2J I_MID_JP I_DSC CATEGORY TEXT
  100   1     300      0     0        家

[catalogue]
# NUMBER | LOCK | STAMP          | WORDS | IDENTITY | OWNER | NAME
  1      | 0    | 20240105093000 | 0     | -        | Taro  | First
)";

const QString kRu = QStringLiteral("бвгдклмнпрстаоуи");
const QString kKana = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");

// Pair k: a Russian headword of its own, a Japanese text of its own and a reading that many
// pairs share (ties for the reading sort). None of them is a text of the standard dictionary
// above: the exchange file names a standard text by its id in the exporting installation's
// standard dictionary, so a file of user texts only imports whole into any installation, the
// sample's included.
QString f_digits(int k, const QString& alphabet, int length) {
  QString s;
  for (int i = 0; i < length; ++i) {
    s += alphabet[k % alphabet.size()];
    k /= static_cast<int>(alphabet.size());
  }
  return s;
}

struct Bench {
  QTemporaryDir dir;
  platform::ScriptedDialogs boxes;
  std::unique_ptr<AppWindows> windows;
  QString data_folder;
  Files empty;
  QMap<int, Files> filled;
  QMap<int, Files> filled_described;
  QMap<int, QString> exchange;
  QMap<int, QString> exchange_described;
  QString keep;
  QString store;  // where the prepared pairs are kept between runs; empty: nowhere
  bool ok = false;
};

Bench& bench() {
  static Bench b;
  return b;
}

// What one action took: CPU time, and the peak of resident memory above where it started.
class Usage {
 public:
  Usage() {
    // Writing 5 resets the peak resident size (VmHWM) to the present one.
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    start_kb_ = f_status_kb("VmRSS:");
    cpu_ms_ = f_cpu_ms();
  }
  double cpu_ms() const { return f_cpu_ms() - cpu_ms_; }
  double peak_added_mb() const { return static_cast<double>(f_status_kb("VmHWM:") - start_kb_) / 1024.0; }

 private:
  static long f_status_kb(const QByteArray& field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
      if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return 0;
  }
  static double f_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
  }
  long start_kb_ = 0;
  double cpu_ms_ = 0;
};

Files f_snapshot(const QString& folder) {
  Files files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    QFile in(dir.filePath(name));
    if (in.open(QIODevice::ReadOnly)) files[name] = in.readAll();
  }
  return files;
}

void s_files_write(const QString& folder, const Files& files) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files))
    if (!files.contains(name)) QFile::remove(dir.filePath(name));
  for (auto it = files.begin(); it != files.end(); ++it) {
    QFile out(dir.filePath(it.key()));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(it.value());
  }
}

// The program started again on a data folder of `files`, its first dictionary current: a
// running program keeps what it read of the user files.
void s_restore(const Files& files) {
  Bench& b = bench();
  b.windows.reset();
  s_files_write(b.data_folder, files);
  b.windows = std::make_unique<AppWindows>();
  b.windows->s_start();
  TfMain& f = b.windows->main();
  f.st.lang_flag = 0;
  f.user_name = "Taro";
  f.lb_dic_name->set_item_index(0);
  lb_dic_nameClick(f);
  s_word_list_load(f);
}

void s_keep(const QString& name, const Files& files) {
  const Bench& b = bench();
  if (b.keep.isEmpty()) return;
  const QString folder = b.keep + u'/' + name;
  QDir().mkpath(folder);
  s_files_write(folder, files);
}

// The store's names of the data folder after registering n pairs and of their exchange file.
QString f_stored_folder(int n, bool described) {
  return bench().store +
         (described ? QStringLiteral("/register-described-%1") : QStringLiteral("/register-%1")).arg(n);
}
QString f_stored_exchange(int n, bool described) {
  return bench().store +
         (described ? QStringLiteral("/described%1.vud") : QStringLiteral("/pairs%1.vud")).arg(n);
}

// Takes the pairs of size n from the store; false when it does not hold them.
bool f_from_store(int n, bool described) {
  Bench& b = bench();
  const QString exchange = f_stored_exchange(n, described);
  if (b.store.isEmpty() || !QFile::exists(exchange) || !QDir(f_stored_folder(n, described)).exists())
    return false;
  (described ? b.filled_described : b.filled)[n] = f_snapshot(f_stored_folder(n, described));
  (described ? b.exchange_described : b.exchange)[n] = exchange;
  return true;
}

QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// The descriptions of pair k: 420 Russian and 215 Japanese characters.
QString f_dsc_ru(int k) {
  QString s = QStringLiteral("описание слова ") + f_digits(k, kRu, 6);
  while (s.size() < 420) s.prepend(QStringLiteral("это длинное примечание "));
  return s.right(420);
}

QString f_dsc_jp(int k) {
  QString s = QStringLiteral("説明") + f_digits(k, kKana, 6);
  while (s.size() < 215) s.prepend(QStringLiteral("この言葉についての長い説明です。"));
  return s.right(215);
}

// Pair k, with descriptions or without, in the registration form as a user fills it.
void s_form_fill(TfMain& f, int k, bool described = true) {
  f.e_new_word_ru->setText(f_digits(k * 7919 % 1000003, kRu, 6));
  f.e_rik2->setText("0");
  f.e_rik->setText("0");
  f.e_new_word_jp->setText(f_digits(k, kKana, 5));
  f.e_new_word_yomi->setText(f_digits(k % 97, kKana, 3));
  f.cb_hin->setCurrentIndex(0);
  f.cb_cate->setCurrentIndex(0);
  f.Memo4->setPlainText(described ? f_dsc_ru(k) : QString());
  f.Memo5->setPlainText(described ? f_dsc_jp(k) : QString());
}

// Registers n pairs into the first dictionary as one operation, the way the import files them,
// then writes its exchange file (to `exchange` or, with descriptions, `exchange_described`).
bool s_fill(int n, bool described) {
  Bench& b = bench();
  s_restore(b.empty);
  TfMain& f = b.windows->main();
  QStringList lines, keys;
  {
    UserFileOperation op(f);
    if (!op.ok()) return false;
    f.word_list_save_deferred = true;
    for (int k = 0; k < n; ++k) {
      s_form_fill(f, k, described);
      s_ndx_ins_allow(f, 1);
      const bool filed = s_word_reg(f, 0);
      s_ndx_ins_allow(f, 0);
      if (!filed) {
        std::fprintf(stderr, "pair %d not filed: %s\n", k, qPrintable(b.boxes.messages().join(u'|')));
        return false;
      }
      // Taken out at once, so that filing the next pair does not search them.
      lines << f_items(*f.lb_user_word);
      keys << f_items(*f.lb_user_word_ndx);
      f.lb_user_word->clear();
      f.lb_user_word_ndx->clear();
    }
    f.word_list_save_deferred = false;
    f.lb_user_word->addItems(lines);
    f.lb_user_word_ndx->addItems(keys);
    s_dic_touch(f, 1);
    if (!s_word_list_save(f) || !s_dic_list_save(f) || !op.f_complete()) return false;
  }
  (described ? b.filled_described : b.filled)[n] = f_snapshot(b.data_folder);
  s_keep((described ? QStringLiteral("register-described-%1") : QStringLiteral("register-%1")).arg(n),
         f_snapshot(b.data_folder));
  if (!b.store.isEmpty()) {
    QDir().mkpath(f_stored_folder(n, described));
    s_files_write(f_stored_folder(n, described), f_snapshot(b.data_folder));
  }
  const QString out =
      b.store.isEmpty()
          ? b.dir.filePath(
                (described ? QStringLiteral("described%1.vud") : QStringLiteral("pairs%1.vud")).arg(n))
          : f_stored_exchange(n, described);
  f_export->l_dic_name->setText(f.lb_dic_name->item(0)->text());
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  b.boxes.expect_question(platform::kAnswerYes);
  b.boxes.expect_save_file(out);
  b.boxes.allow_messages = true;
  b_fileClick(f);
  b.boxes.script.clear();
  (described ? b.exchange_described : b.exchange)[n] = out;
  return QFile::exists(out);
}

double f_folder_mb(const QString& folder) {
  qint64 bytes = 0;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) bytes += file.size();
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void s_usage_report(benchmark::State& state, const Usage& usage, int entries) {
  state.counters["cpu_ms"] = usage.cpu_ms();
  if (entries > 0) state.counters["cpu_ms_entry"] = usage.cpu_ms() / entries;
  state.counters["peak_added_MB"] = usage.peak_added_mb();
  state.counters["user_files_MB"] = f_folder_mb(bench().data_folder);
}

bool f_ready(benchmark::State& state, bool described = false) {
  Bench& b = bench();
  const int n = static_cast<int>(state.range(0));
  if (!b.ok) {
    state.SkipWithError("the installation could not be built");
    return false;
  }
  const bool ready = described ? b.exchange_described.contains(n) : b.exchange.contains(n);
  if (!ready && !f_from_store(n, described) && !s_fill(n, described)) {
    state.SkipWithError("the pairs could not be registered");
    return false;
  }
  return true;
}

void s_import_run(benchmark::State& state, const QString& exchange, const QString& keep_name) {
  Bench& b = bench();
  const int n = static_cast<int>(state.range(0));
  bool kept = false;
  for (auto _ : state) {
    state.PauseTiming();
    s_restore(b.empty);
    TfMain& f = b.windows->main();
    f.rbImportCheck0->setChecked(true);
    b.boxes.script.clear();
    b.boxes.shown.clear();
    b.boxes.expect_question(platform::kAnswerYes);
    b.boxes.expect_open_file(exchange);
    b.boxes.expect_question(platform::kAnswerYes);  // the same dictionary is registered
    state.ResumeTiming();
    const Usage usage;
    b_dic_importClick(f);
    state.PauseTiming();
    s_usage_report(state, usage, n);
    if (f.lb_dic_name->count() != 2 || f.lb_user_word->count() != n) {
      std::fprintf(stderr, "import: %s\n", qPrintable(b.boxes.messages().join(u'|').left(600)));
      state.SkipWithError("the import did not file every pair");
      break;
    }
    if (!kept) s_keep(keep_name.arg(n), f_snapshot(b.data_folder));
    kept = true;
    state.ResumeTiming();
  }
}

void BM_Import(benchmark::State& state) {
  if (!f_ready(state)) return;
  s_import_run(state, bench().exchange[static_cast<int>(state.range(0))], QStringLiteral("import-%1"));
}

void BM_ImportDescribed(benchmark::State& state) {
  if (!f_ready(state, true)) return;
  s_import_run(state, bench().exchange_described[static_cast<int>(state.range(0))],
               QStringLiteral("import-described-%1"));
}

// Files the pair in the form as the registration button does; false (the bench told) when it
// was not filed as pair `filed` of the list.
bool f_form_register(benchmark::State& state, int filed) {
  Bench& b = bench();
  TfMain& f = b.windows->main();
  const Usage usage;
  s_ndx_ins_allow(f, 1);
  const bool ok = s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
  state.PauseTiming();
  s_usage_report(state, usage, 0);
  if (!ok || f.lb_user_word->count() != filed) {
    std::fprintf(stderr, "register: %s\n", qPrintable(b.boxes.messages().join(u'|').left(600)));
    state.SkipWithError("the pair was not filed");
    return false;
  }
  state.ResumeTiming();
  return true;
}

// One pair more, with descriptions, as the registration button files it: the first of a run, on
// files the program has not yet read.
void BM_RegisterDescribed(benchmark::State& state) {
  if (!f_ready(state, true)) return;
  Bench& b = bench();
  const int n = static_cast<int>(state.range(0));
  int k = n;
  for (auto _ : state) {
    state.PauseTiming();
    s_restore(b.filled_described[n]);
    b.boxes.script.clear();
    b.boxes.shown.clear();
    s_form_fill(b.windows->main(), k++);
    state.ResumeTiming();
    if (!f_form_register(state, n + 1)) break;
  }
}

// A registration after another of the same run, as a user files one word after another: the
// first of the run is filed before the timing starts.
void BM_RegisterDescribedNext(benchmark::State& state) {
  if (!f_ready(state, true)) return;
  Bench& b = bench();
  TfMain& f = b.windows->main();
  const int n = static_cast<int>(state.range(0));
  s_restore(b.filled_described[n]);
  b.boxes.script.clear();
  b.boxes.shown.clear();
  s_form_fill(f, n);
  s_ndx_ins_allow(f, 1);
  const bool first = s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
  if (!first) {
    state.SkipWithError("the first pair was not filed");
    return;
  }
  int k = n + 1;
  for (auto _ : state) {
    state.PauseTiming();
    s_form_fill(f, k);
    state.ResumeTiming();
    if (!f_form_register(state, k + 1)) break;
    ++k;
  }
}

void BM_DicDelete(benchmark::State& state) {
  if (!f_ready(state)) return;
  Bench& b = bench();
  const int n = static_cast<int>(state.range(0));
  bool kept = false;
  for (auto _ : state) {
    state.PauseTiming();
    s_restore(b.filled[n]);
    TfMain& f = b.windows->main();
    b.boxes.script.clear();
    b.boxes.expect_question(platform::kAnswerYes);
    state.ResumeTiming();
    const Usage usage;
    b_dic_delClick(f);
    state.PauseTiming();
    s_usage_report(state, usage, 0);
    if (f.lb_dic_name->count() != 0) {
      state.SkipWithError("the deletion did not complete");
      break;
    }
    if (!kept) s_keep(QStringLiteral("delete-%1").arg(n), f_snapshot(b.data_folder));
    kept = true;
    state.ResumeTiming();
  }
}

// Ru, then reading, as the two buttons one after the other.
void BM_WordSort(benchmark::State& state) {
  if (!f_ready(state)) return;
  Bench& b = bench();
  const int n = static_cast<int>(state.range(0));
  s_restore(b.filled[n]);
  TfMain& f = b.windows->main();
  const QStringList lines = f_items(*f.lb_user_word);
  const QStringList keys = f_items(*f.lb_user_word_ndx);
  bool kept = false;
  for (auto _ : state) {
    state.PauseTiming();
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
    f.lb_user_word->addItems(lines);
    f.lb_user_word_ndx->addItems(keys);
    state.ResumeTiming();
    b_dic_sort_rClick(f);
    state.PauseTiming();
    const Files by_ru = {{"lines", f_items(*f.lb_user_word).join("\n").toUtf8()},
                         {"keys", f_items(*f.lb_user_word_ndx).join("\n").toUtf8()}};
    state.ResumeTiming();
    b_dic_sort_jClick(f);
    state.PauseTiming();
    if (!kept) {
      s_keep(QStringLiteral("sort-ru-%1").arg(n), by_ru);
      s_keep(QStringLiteral("sort-reading-%1").arg(n),
             {{"lines", f_items(*f.lb_user_word).join("\n").toUtf8()},
              {"keys", f_items(*f.lb_user_word_ndx).join("\n").toUtf8()}});
    }
    kept = true;
    state.ResumeTiming();
  }
}

void s_build() {
  Bench& b = bench();
  b.keep = qEnvironmentVariable("NELVO_USER_DIC_KEEP");
  b.store = qEnvironmentVariable("NELVO_USER_DIC_STORE");
  QFile source(b.dir.filePath("source.txt"));
  if (!source.open(QIODevice::WriteOnly) || source.write(kSource) < 0 || !source.flush()) return;
  source.close();
  QProcess p;
  p.start(NELVO_MKDICT, {source.fileName(), b.dir.filePath("install")});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return;
  {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
    s.setValue("2.0/INSTALLDIR", b.dir.filePath("install"));
    s.setValue("2.0/VERSION", "2.09.051");
    s.sync();
  }
  platform::set_dialogs(&b.boxes);
  b.boxes.allow_messages = true;
  b.windows = std::make_unique<AppWindows>();
  b.windows->s_start();
  TfMain& f = b.windows->main();
  f.st.lang_flag = 0;
  f.user_name = "Taro";
  b.data_folder = f.st.data_folder();
  b.empty = f_snapshot(b.data_folder);
  b.ok = f.st.not_installed == 0 && f.lb_dic_name->count() == 1;
}

using Run = void (*)(benchmark::State&);
const std::pair<const char*, Run> kRuns[] = {{"BM_Import", BM_Import},
                                             {"BM_DicDelete", BM_DicDelete},
                                             {"BM_WordSort", BM_WordSort},
                                             {"BM_ImportDescribed", BM_ImportDescribed},
                                             {"BM_RegisterDescribed", BM_RegisterDescribed},
                                             {"BM_RegisterDescribedNext", BM_RegisterDescribedNext}};

// Runs this program once to prepare the pairs of every size into the store, then once for each
// action and size; their output goes to this one's. The status of the first run that failed.
int f_fresh_runs(const QString& program, const QStringList& arguments, const QList<int>& sizes) {
  QTemporaryDir temporary;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("NELVO_USER_DIC_FRESH");
  if (!env.contains("NELVO_USER_DIC_STORE")) env.insert("NELVO_USER_DIC_STORE", temporary.path());
  const auto run = [&](const QStringList& args, bool prepare) {
    QProcess p;
    QProcessEnvironment e = env;
    if (prepare) e.insert("NELVO_USER_DIC_PREPARE", "1");
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
  };
  if (const int status = run({}, true); status != 0) return status;
  for (const auto& action : kRuns) {
    for (const int n : sizes) {
      QStringList args = arguments;
      args << QStringLiteral("--benchmark_filter=^%1/%2/").arg(QString::fromLatin1(action.first)).arg(n);
      if (const int status = run(args, false); status != 0) return status;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QList<int> sizes;
  for (const QString& n : qEnvironmentVariable("NELVO_USER_DIC_SIZES", "2000,16000").split(u','))
    sizes << n.toInt();
  if (qEnvironmentVariableIsSet("NELVO_USER_DIC_FRESH")) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication app(argc, argv);
    return f_fresh_runs(QCoreApplication::applicationFilePath(), arguments, sizes);
  }
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  s_build();
  if (qEnvironmentVariableIsSet("NELVO_USER_DIC_PREPARE")) {
    // Only the pairs and exchange files of every size, into the store.
    Bench& b = bench();
    for (const int n : sizes)
      for (const bool described : {false, true})
        if (!b.ok || (!f_from_store(n, described) && !s_fill(n, described))) return 1;
    b.windows.reset();
    platform::set_dialogs(nullptr);
    return 0;
  }
  for (const auto& [name, run] : kRuns) {
    benchmark::internal::Benchmark* bm = benchmark::RegisterBenchmark(name, run);
    for (const int n : sizes) bm->Arg(n);
    bm->Unit(benchmark::kMillisecond)->UseRealTime();
    // One run each: the old deletion of 16,000 pairs took minutes.
    if (std::string(name).starts_with("BM_RegisterDescribed"))
      bm->Iterations(3);
    else if (std::string(name) != "BM_WordSort")
      bm->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench().windows.reset();
  platform::set_dialogs(nullptr);
  return 0;
}
