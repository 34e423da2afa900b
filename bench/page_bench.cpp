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

#include "mainwin/app_windows.h"
#include "mainwin/page_views.h"
#include "mainwin/program_run.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/page_view.h"
#include "platform/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeadwords = 100000;
constexpr int kLoadTimeoutMs = 10000;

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
  platform::PageView* view = q.kind == Kind::Sentence ? f.WebBrowser1 : f.wbTrans;

  QEventLoop loop;
  bool done = false, ok = false;
  Clock::time_point end;
  const auto c = QObject::connect(view, &platform::PageView::load_finished, &loop, [&](bool result) {
    end = Clock::now();
    done = true;
    ok = result;
    loop.quit();
  });
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  timeout.start(kLoadTimeoutMs);

  const Clock::time_point start = Clock::now();
  if (q.kind == Kind::Jp) {
    f.bFind->click();
  } else {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(f.eInput, &key);
    }
  }
  if (program_ms) *program_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!done) loop.exec();
  QObject::disconnect(c);
  if (!done || !ok) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Resident and proportional set sizes in kB of this process and all its descendants (the
// browser engine's helpers), and how many processes that is.
struct Memory {
  long rss_kb = 0;
  long pss_kb = 0;
  int processes = 0;
};

long f_status_kb(const QString& file, const QByteArray& field) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
  return 0;
}

Memory f_memory() {
  std::multimap<long, long> children;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const long pid = entry.toLong(&number);
    if (!number) continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // The command name may hold blanks; the parent is the second field after its closing ")".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) children.emplace(fields[1].toLong(), pid);
  }
  Memory m;
  std::vector<long> todo = {static_cast<long>(getpid())};
  while (!todo.empty()) {
    const long pid = todo.back();
    todo.pop_back();
    const QString dir = "/proc/" + QString::number(pid);
    m.rss_kb += f_status_kb(dir + "/status", "VmRSS:");
    m.pss_kb += f_status_kb(dir + "/smaps_rollup", "Pss:");
    ++m.processes;
    for (auto [it, last] = children.equal_range(pid); it != last; ++it) todo.push_back(it->second);
  }
  return m;
}

// ---- the child: the program itself, reporting on standard output ------------------------------

void s_report(const QByteArray& line) {
  std::fputs((line + '\n').constData(), stdout);
  std::fflush(stdout);
}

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
    const bool first = f_search_ms(f, lookups[0]) >= 0;
    const double first_ms = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
    s_report("first " + QByteArray::number(first ? first_ms : -1));
    int failed = first ? 0 : 1;
    for (std::size_t i = 1; i < lookups.size(); ++i) failed += f_search_ms(f, lookups[i]) < 0 ? 1 : 0;
    const Memory m = f_memory();
    s_report("memory " + QByteArray::number(m.rss_kb) + ' ' + QByteArray::number(m.pss_kb) + ' ' +
             QByteArray::number(m.processes) + ' ' + QByteArray::number(failed));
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

// ---- lookups in this process --------------------------------------------------------------------

// The nine windows started on one installation, the main window shown; one at a time.
struct Session {
  QString folder;
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<AppWindows> windows;
  bool ok = false;
};

std::unique_ptr<Session> current;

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
  // Warm: each kind once, untimed.
  bool ok = f.st.not_installed == 0;
  for (Kind kind : {Kind::Ru, Kind::Jp, Kind::Sentence}) ok = ok && f_search_ms(f, f_queries(kind)[1]) >= 0;
  current->ok = ok && current->dialogs.messages().isEmpty();
  return *current;
}

void BM_Search(benchmark::State& state, Dict which, Kind kind) {
  const QString folder = f_installation(which);
  if (folder.isEmpty()) return state.SkipWithError("the dictionary could not be built");
  Session& s = session(folder);
  if (!s.ok) return state.SkipWithError("the program did not start or a lookup failed");
  const std::vector<Query>& queries = f_queries(kind);
  std::size_t i = 0;
  for (auto _ : state) {
    double program_ms = 0;
    const double ms = f_search_ms(s.windows->main(), queries[i++ % queries.size()], &program_ms);
    if (ms < 0) return state.SkipWithError("a page did not load");
    state.SetIterationTime(ms / 1000);
    state.counters["program_ms"] = program_ms;
  }
}

// ---- start-up and memory in a fresh process -----------------------------------------------------

void BM_Startup(benchmark::State& state, Dict which, int pause_ms) {
  const QString folder = f_installation(which);
  if (folder.isEmpty()) return state.SkipWithError("the dictionary could not be built");
  current.reset();
  s_install_set(folder);
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Clock::time_point start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), {"--child", QString::number(pause_ms)});
    std::map<QByteArray, QList<QByteArray>> lines;
    Clock::time_point shown;
    while (!lines.count("memory") && child.waitForReadyRead(30000)) {
      while (child.canReadLine()) {
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        if (words[0] == "shown") shown = Clock::now();
        lines[words[0]] = words.mid(1);
      }
    }
    if (!child.waitForFinished(30000)) child.kill();
    child.waitForFinished();
    if (!lines.count("memory") || lines["shown"].value(0) != "1" || lines["memory"].value(3) != "0")
      return state.SkipWithError("the child did not start, show its window or load its pages");
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    state.counters["first_lookup_ms"] = lines["first"].value(0).toDouble();
    state.counters["rss_MB"] = lines["memory"].value(0).toDouble() / 1024;
    state.counters["pss_MB"] = lines["memory"].value(1).toDouble() / 1024;
    state.counters["processes"] = lines["memory"].value(2).toDouble();
  }
}

void s_register() {
  for (const auto& [name, which] : {std::pair{"sample", Dict::Sample}, std::pair{"100k", Dict::Large}}) {
    for (const auto& [kind_name, kind] :
         {std::pair{"ru", Kind::Ru}, std::pair{"jp", Kind::Jp}, std::pair{"sentence", Kind::Sentence}}) {
      benchmark::RegisterBenchmark((std::string("BM_Search/") + name + '/' + kind_name).c_str(), BM_Search,
                                   which, kind)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(25)
          ->ReportAggregatesOnly(true);
    }
    // The first lookup sent the moment the window shows, and a second after it (typing a word).
    for (const auto& [pause_name, pause_ms] : {std::pair{"at_once", 0}, std::pair{"typed", 1000}}) {
      benchmark::RegisterBenchmark((std::string("BM_Startup/") + name + '/' + pause_name).c_str(), BM_Startup,
                                   which, pause_ms)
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  current.reset();
  platform::set_dialogs(nullptr);
  return 0;
}
