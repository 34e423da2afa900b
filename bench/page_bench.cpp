// The main window in use, offscreen with the real page views: search to page loaded for a
// Russian entry, a Japanese entry and the word-by-word page of a ten-word sentence; process
// start to the main window shown and accepting input; resident memory of the program and its
// browser helper processes after ten lookups. Each on the bundled sample and on a generated
// dictionary of 100,000 headwords (the sample's source plus generated headwords, each with a
// Japanese translation of its own), so the sample's words are found in both.
//
// Lookups are timed in this process. Start-up and memory are measured in a fresh process: this
// program started again with "--child PAUSE_MS", which runs the program as its entry does,
// reports when the main window is shown, runs the first lookup after the pause (timed from the
// end of the pause, so what the engine still has to do then counts), nine more, and reports its
// memory.
//
// Every figure is set beside its floor, measured in the same round so that both see the same
// load: a plain window with nelvo's own page view loading copies of the very pages nelvo just
// wrote (floor_view.h); for start-up, the same in a fresh process (page_floor) and a plain
// window of a program without the engine library (window_floor). The ratios to the floor are
// the figures to hold on to; the milliseconds move with the machine's load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "floor_view.h"
#include "mainwin/app_windows.h"
#include "mainwin/page_views.h"
#include "mainwin/program_run.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/page_view.h"
#include "platform/widgets.h"
#include "process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeadwords = 100000;

enum class Kind { Ru, Jp, Sentence };

struct Query {
  Kind kind;
  QString text;
};

// Two of each kind, so that consecutive searches of a kind show different pages.
const std::vector<Query>& f_queries(Kind kind) {
  static const std::map<Kind, std::vector<Query>> queries = {
      {Kind::Ru, {{Kind::Ru, "книга"}, {Kind::Ru, "город"}}},
      {Kind::Jp, {{Kind::Jp, "読む"}, {Kind::Jp, "ねこ"}}},
      {Kind::Sentence,
       {{Kind::Sentence, "он читает новую книгу и мама пишет в большом городе"},
        {Kind::Sentence, "мама читает книгу дома а он говорит в новом городе"}}},
  };
  return queries.at(kind);
}

// The ten lookups of the memory figure, the first of them the first lookup after start-up.
std::vector<Query> f_ten_lookups() {
  std::vector<Query> all;
  for (int round = 0; round < 2; ++round)
    for (Kind kind : {Kind::Ru, Kind::Jp, Kind::Sentence})
      for (const Query& q : f_queries(kind)) all.push_back(q);
  all.resize(10);
  return all;
}

platform::PageView* f_page_view(TfMain& f, Kind kind) {
  return kind == Kind::Sentence ? f.WebBrowser1 : f.wbTrans;
}

// The page file nelvo shows for a lookup of the kind, in the installation folder.
QString f_page_name(Kind kind) {
  return kind == Kind::Sentence ? QStringLiteral("sample.htm") : QStringLiteral("samp2.htm");
}

// Starts the search as the user does (Enter in Russian input; the search button in Japanese
// input, where Enter belongs to the input method) and waits for the page view that shows its
// page to finish loading. Milliseconds from the key or click to the load-finished signal; -1
// when the page did not load. `program_ms`, when given, receives the part until the program
// handed the page to the view (search, page built and saved), the rest being the engine's.
double f_search_ms(TfMain& f, const Query& q, double* program_ms = nullptr) {
  platform::RadioButton* mode = q.kind == Kind::Jp ? f.rbInputMode1 : f.rbInputMode0;
  mode->setChecked(true);
  f.eInput->setText(q.text);
  QApplication::processEvents();
  return f_until_loaded_ms(
      f_page_view(f, q.kind),
      [&f, &q] {
        if (q.kind == Kind::Jp) {
          f.bFind->click();
          return;
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
          QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
          QApplication::sendEvent(f.eInput, &key);
        }
      },
      program_ms);
}

// ---- the child: the program itself, reporting on standard output ------------------------------

int f_child_main(int argc, char** argv) {
  const int pause_ms = argc > 2 ? std::atoi(argv[2]) : 0;
  s_program_prepare();
  QApplication app(argc, argv);
  return s_program_run([pause_ms](TfMain& f) {
    s_report("shown " + QByteArray(f.eInput->isEnabled() && f.isVisible() ? "1" : "0"));
    if (pause_ms > 0) {
      QEventLoop typing;
      QTimer::singleShot(pause_ms, &typing, &QEventLoop::quit);
      typing.exec();
    }
    const Clock::time_point shown = Clock::now();
    const std::vector<Query> lookups = f_ten_lookups();
    double program_ms = 0;
    const bool first = f_search_ms(f, lookups[0], &program_ms) >= 0;
    const double first_ms = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
    s_report("first " + QByteArray::number(first ? first_ms : -1) + ' ' + QByteArray::number(program_ms));
    int failed = first ? 0 : 1;
    for (std::size_t i = 1; i < lookups.size(); ++i) failed += f_search_ms(f, lookups[i]) < 0 ? 1 : 0;
    s_report(f_memory_line(f_memory(), failed));
    f.close();
  });
}

// ---- dictionaries -----------------------------------------------------------------------------

const QString kLetters = QStringLiteral("бвгдзклмнпрстфхчшщ");
const QString kVowels = QStringLiteral("аоуи");
const QString kKana = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ");
const QString kKanji =
    QStringLiteral("山川田中本木林森石水火土金月日人口手足目耳花草竹糸車門雨雪風空海星光音色");

QString f_pick(std::mt19937& rng, const QString& from, int n) {
  std::uniform_int_distribution<int> d(0, static_cast<int>(from.size()) - 1);
  QString s;
  for (int i = 0; i < n; ++i) s += from[d(rng)];
  return s;
}

// Generated headwords (nouns: stem letters consonant-vowel alternating, seven letters), each
// translated by a Japanese word of its own (four kanji, read with five kana). Ids from one million
// up, clear of the sample's.
QString f_generated_source() {
  std::mt19937 rng(2024);
  std::set<QString> stems, written, readings;
  while (static_cast<int>(stems.size()) < kHeadwords) {
    const QString c = f_pick(rng, kLetters, 4), v = f_pick(rng, kVowels, 3);
    stems.insert(QString(c[0]) + v[0] + c[1] + v[1] + c[2] + v[2] + c[3]);
  }
  while (static_cast<int>(written.size()) < kHeadwords) written.insert(f_pick(rng, kKanji, 4));
  while (static_cast<int>(readings.size()) < kHeadwords) readings.insert(f_pick(rng, kKana, 5));
  QString texts = "[texts d8]\n", headwords = "[headwords]\n", kanji = "[texts d681]\n",
          kana = "[texts d682]\n", jp = "[jp words]\n", trans = "[translations]\n";
  auto w = written.begin();
  auto r = readings.begin();
  int i = 0;
  for (const QString& stem : stems) {
    const QString text_id = QString::number(1000000 + i), mid = QString::number(2000000 + i),
                  jp_id = QString::number(3000000 + i), kanji_id = QString::number(4000000 + i),
                  kana_id = QString::number(5000000 + i);
    const QString& japanese = *w++;
    texts += text_id + ' ' + stem + '\n';
    headwords += mid + ' ' + text_id + " 1 1 0 2\n";
    kanji += kanji_id + ' ' + japanese + '\n';
    kana += kana_id + ' ' + *r++ + '\n';
    jp += jp_id + ' ' + kanji_id + ' ' + kana_id + " 2\n";
    trans += mid + " 1 " + jp_id + " 0 0 " + japanese + '\n';
    ++i;
  }
  return texts + headwords + kanji + kana + jp + trans;
}

bool f_mkdict(const QString& source, const QString& out) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(NELVO_MKDICT, {source, out});
  return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

enum class Dict { Sample, Large };

// The installation folder of a dictionary, built on first use; empty when it cannot be built.
QString f_installation(Dict which) {
  static QTemporaryDir dir;
  static std::map<Dict, QString> built;
  if (auto it = built.find(which); it != built.end()) return it->second;
  QString& folder = built[which];
  if (which == Dict::Sample) {
    if (f_mkdict(NELVO_SAMPLE_SOURCE, dir.filePath("sample"))) folder = dir.filePath("sample");
    return folder;
  }
  QFile in(NELVO_SAMPLE_SOURCE);
  QFile out(dir.filePath("large.txt"));
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return folder;
  const QByteArray source = in.readAll() + '\n' + f_generated_source().toUtf8();
  if (out.write(source) != source.size() || !out.flush()) return folder;
  out.close();
  if (f_mkdict(out.fileName(), dir.filePath("large"))) folder = dir.filePath("large");
  return folder;
}

void s_install_set(const QString& folder) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  s.clear();
  s.setValue("2.0/INSTALLDIR", folder);
  s.sync();
}

// ---- nelvo beside its floor ----------------------------------------------------------------------

// Both sides of every figure, one value per round, for the table printed at the end.
struct Figure {
  std::vector<double> nelvo, floor;
};
std::map<std::string, Figure> figures;

double f_median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The load averages over one, five and fifteen minutes.
QByteArray f_load_average() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

// Medians of each side and their ratio; and the median of the rounds' own ratios, which pairs
// each of nelvo's figures with the floor's under the same moment's load and so moves less.
void s_figures_print(const QByteArray& load_before) {
  std::printf("\nnelvo beside its floor (medians; load average before: %s, after: %s)\n",
              load_before.constData(), f_load_average().constData());
  std::printf("%-52s %10s %10s %8s %8s\n", "figure", "nelvo", "floor", "ratio", "paired");
  for (const auto& [name, figure] : figures) {
    const double nelvo = f_median(figure.nelvo), floor = f_median(figure.floor);
    if (figure.floor.size() != figure.nelvo.size()) {
      std::printf("%-52s %10.1f %10s %8s %8s\n", name.c_str(), nelvo, "-", "-", "-");
      continue;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figure.nelvo.size(); ++i) ratios.push_back(figure.nelvo[i] / figure.floor[i]);
    std::printf("%-52s %10.1f %10.1f %8.2f %8.2f\n", name.c_str(), nelvo, floor, nelvo / floor,
                f_median(ratios));
  }
}

// ---- lookups in this process --------------------------------------------------------------------

// The nine windows started on one installation, the main window shown, and the floor's window
// beside it, showing copies of the pages from a folder of its own; one at a time.
struct Session {
  QString folder;
  QTemporaryDir floor_pages;
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<AppWindows> windows;
  std::unique_ptr<FloorWindow> floor;
  bool ok = false;
};

std::unique_ptr<Session> current;

// The floor keeps the pages of each query in a folder of its own.
QString f_copy_folder(Session& s, const Query& q) {
  return s.floor_pages.filePath(QString::number(qHash(q.text)));
}

// The floor's load of its copy of the pages nelvo showed for `q`, in a view of the size of the one
// nelvo used; -1 when it failed.
double f_floor_ms(Session& s, const Query& q) {
  s.floor->resize(f_page_view(s.windows->main(), q.kind)->size());
  const QString page = QDir(f_copy_folder(s, q)).filePath(f_page_name(q.kind));
  return f_until_loaded_ms(s.floor->view(), [&s, &page] { s.floor->view()->navigate(page); });
}

Session& session(const QString& folder) {
  if (current && current->folder == folder) return *current;
  current.reset();
  current = std::make_unique<Session>();
  current->folder = folder;
  current->dialogs.allow_messages = true;
  platform::set_dialogs(&current->dialogs);
  s_install_set(folder);
  current->windows = std::make_unique<AppWindows>();
  current->windows->s_start();
  TfMain& f = current->windows->main();
  f.show();
  s_page_views_warm_up(f);
  current->floor = std::make_unique<FloorWindow>(current->floor_pages.path());
  current->floor->show();
  current->floor->view()->warm_up(platform::f_blank_page(current->floor_pages.path()));
  // Warm, untimed: each query once, which also gives the floor its copies of their pages.
  bool ok = f.st.not_installed == 0 && current->floor_pages.isValid();
  for (Kind kind : {Kind::Ru, Kind::Jp, Kind::Sentence}) {
    for (const Query& q : f_queries(kind)) {
      ok = ok && f_search_ms(f, q) >= 0 && s_pages_copy(folder, f_copy_folder(*current, q)) &&
           f_floor_ms(*current, q) >= 0;
    }
  }
  current->ok = ok && current->dialogs.messages().isEmpty();
  return *current;
}

void BM_Search(benchmark::State& state, const std::string& name, Dict which, Kind kind) {
  const QString folder = f_installation(which);
  if (folder.isEmpty()) return state.SkipWithError("the dictionary could not be built");
  Session& s = session(folder);
  if (!s.ok) return state.SkipWithError("the program did not start or a lookup failed");
  const std::vector<Query>& queries = f_queries(kind);
  Figure& figure = figures[name];
  // Counted over the repetitions, each of which is one round: the queries take turns, and so do
  // nelvo and the floor in going first, since the one that follows finds the engine still busy
  // with the other's page.
  static std::map<std::string, std::size_t> rounds;
  for (auto _ : state) {
    const std::size_t round = rounds[name]++;
    const Query& q = queries[round % queries.size()];
    const bool floor_first = (round / queries.size()) % 2 == 1;
    double program_ms = 0, floor_ms = floor_first ? f_floor_ms(s, q) : 0;
    const double ms = f_search_ms(s.windows->main(), q, &program_ms);
    if (ms < 0) return state.SkipWithError("a page did not load");
    if (!s_pages_copy(folder, f_copy_folder(s, q)))
      return state.SkipWithError("the pages could not be copied");
    if (!floor_first) floor_ms = f_floor_ms(s, q);
    if (floor_ms < 0) return state.SkipWithError("the floor's page did not load");
    state.SetIterationTime(ms / 1000);
    state.counters["program_ms"] = program_ms;
    state.counters["floor_ms"] = floor_ms;
    state.counters["ratio"] = ms / floor_ms;
    figure.nelvo.push_back(ms);
    figure.floor.push_back(floor_ms);
    figures[name + " program_ms"].nelvo.push_back(program_ms);
  }
}

// ---- start-up and memory in a fresh process -----------------------------------------------------

// What a child process reported: its lines by their first word, and the time from its start to
// its "shown" line. Empty lines when it did not start or show its window.
struct ChildRun {
  std::map<QByteArray, QList<QByteArray>> lines;
  double shown_ms = -1;
};

// Runs `program` and reads its reports until `last` (a report's first word) came or it ended.
// A program built beside this one.
QString f_beside(const char* name) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

ChildRun f_child_run(const QString& program, const QStringList& args, const QByteArray& last) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  ChildRun run;
  const Clock::time_point start = Clock::now();
  child.start(program, args);
  while (!run.lines.count(last) && child.waitForReadyRead(30000)) {
    while (child.canReadLine()) {
      const QList<QByteArray> words = child.readLine().trimmed().split(' ');
      if (words[0] == "shown")
        run.shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.lines[words[0]] = words.mid(1);
    }
  }
  if (!child.waitForFinished(30000)) child.kill();
  child.waitForFinished();
  if (run.lines["shown"].value(0) != "1") run.lines.clear();
  return run;
}

bool f_all_loaded(const ChildRun& run) {
  const auto it = run.lines.find("memory");
  return it != run.lines.end() && it->second.value(3) == "0";
}

// Copies of the pages of the ten lookups as nelvo wrote them, one folder each, under one root
// (the floor child's view root), with the page file each shows; built on first use.
struct FloorPages {
  QTemporaryDir root;
  QStringList pages;
};

const FloorPages& f_floor_pages(Dict which, const QString& folder) {
  static std::map<Dict, std::unique_ptr<FloorPages>> made;
  std::unique_ptr<FloorPages>& pages = made[which];
  if (pages) return *pages;
  pages = std::make_unique<FloorPages>();
  Session& s = session(folder);
  if (!s.ok) return *pages;
  const std::vector<Query> lookups = f_ten_lookups();
  for (std::size_t i = 0; i < lookups.size(); ++i) {
    const QString dir = pages->root.filePath(QString::number(i));
    if (f_search_ms(s.windows->main(), lookups[i]) < 0 || !s_pages_copy(folder, dir)) {
      pages->pages.clear();
      return *pages;
    }
    pages->pages << QDir(dir).filePath(f_page_name(lookups[i].kind));
  }
  return *pages;
}

void BM_Startup(benchmark::State& state, const std::string& name, Dict which, int pause_ms) {
  const QString folder = f_installation(which);
  if (folder.isEmpty()) return state.SkipWithError("the dictionary could not be built");
  const FloorPages& floor_pages = f_floor_pages(which, folder);
  if (floor_pages.pages.isEmpty()) return state.SkipWithError("the floor's pages could not be made");
  current.reset();
  s_install_set(folder);
  for (auto _ : state) {
    // nelvo, the floor with the engine, the plain window: one after another, under one load.
    ChildRun nelvo = f_child_run(QCoreApplication::applicationFilePath(),
                                 {"--child", QString::number(pause_ms)}, "memory");
    ChildRun floor = f_child_run(
        f_beside("page_floor"),
        QStringList{floor_pages.root.path(), QString::number(pause_ms)} + floor_pages.pages, "memory");
    ChildRun plain = f_child_run(f_beside("window_floor"), {}, "shown");
    if (!f_all_loaded(nelvo))
      return state.SkipWithError("the child did not start, show its window or load its pages");
    if (!f_all_loaded(floor) || plain.shown_ms < 0) return state.SkipWithError("a floor program failed");
    const double first = nelvo.lines["first"].value(0).toDouble();
    const double floor_first = floor.lines["first"].value(0).toDouble();
    const double rss = nelvo.lines["memory"].value(0).toDouble() / 1024;
    const double floor_rss = floor.lines["memory"].value(0).toDouble() / 1024;
    state.SetIterationTime(nelvo.shown_ms / 1000);
    state.counters["plain_window_ms"] = plain.shown_ms;
    state.counters["engine_window_ms"] = floor.shown_ms;
    state.counters["shown_ratio"] = nelvo.shown_ms / plain.shown_ms;
    state.counters["first_lookup_ms"] = first;
    state.counters["floor_first_ms"] = floor_first;
    state.counters["first_program_ms"] = nelvo.lines["first"].value(1).toDouble();
    state.counters["first_ratio"] = first / floor_first;
    state.counters["rss_MB"] = rss;
    state.counters["floor_rss_MB"] = floor_rss;
    state.counters["rss_ratio"] = rss / floor_rss;
    state.counters["pss_MB"] = nelvo.lines["memory"].value(1).toDouble() / 1024;
    state.counters["processes"] = nelvo.lines["memory"].value(2).toDouble();
    auto add = [&name](const char* what, double n, double f) {
      figures[name + ' ' + what].nelvo.push_back(n);
      figures[name + ' ' + what].floor.push_back(f);
    };
    add("shown / plain window", nelvo.shown_ms, plain.shown_ms);
    add("shown / window with engine", nelvo.shown_ms, floor.shown_ms);
    add("first lookup", first, floor_first);
    add("rss MB", rss, floor_rss);
  }
}

void s_register() {
  for (const auto& [name, which] : {std::pair{"sample", Dict::Sample}, std::pair{"100k", Dict::Large}}) {
    for (const auto& [kind_name, kind] :
         {std::pair{"ru", Kind::Ru}, std::pair{"jp", Kind::Jp}, std::pair{"sentence", Kind::Sentence}}) {
      const std::string search = std::string("BM_Search/") + name + '/' + kind_name;
      benchmark::RegisterBenchmark(search.c_str(), BM_Search, search, which, kind)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(25)
          ->ReportAggregatesOnly(true);
    }
    // The first lookup sent the moment the window shows, and a second after it (typing a word).
    for (const auto& [pause_name, pause_ms] : {std::pair{"at_once", 0}, std::pair{"typed", 1000}}) {
      const std::string startup = std::string("BM_Startup/") + name + '/' + pause_name;
      benchmark::RegisterBenchmark(startup.c_str(), BM_Startup, startup, which, pause_ms)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(7)
          ->ReportAggregatesOnly(true);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--child") return f_child_main(argc, argv);
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  if (getuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  s_program_prepare();
  QApplication app(argc, argv);
  platform::set_web_engine_enabled(true);
  benchmark::Initialize(&argc, argv);
  s_register();
  const QByteArray load = f_load_average();
  benchmark::RunSpecifiedBenchmarks();
  s_figures_print(load);
  benchmark::Shutdown();
  current.reset();
  platform::set_dialogs(nullptr);
  return 0;
}
