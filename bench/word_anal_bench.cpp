// f_word_anal over inflected forms on a generated dictionary of 100,000 headwords: half nouns of
// a hard masculine paradigm, half verbs in -ать, each with its dictionary form as word text and
// no stored forms, so every typed form goes through the ending analysis. A quarter of the typed
// forms carry the prefix "пере" and a quarter the reflexive ending "ся".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <set>

#include "lookup/word_analysis.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"

namespace {

constexpr int kHeadwords = 100000;
constexpr int kTyped = 2000;
const QString kLetters = QStringLiteral("бвгдзклмнпрстфхчшщ");
const QString kVowels = QStringLiteral("аоуи");

const char kTables[] = R"(
[texts d7]
1
2 а
3 у
4 ом
5 е
6 ы
7 ов
8 ать
9 ал
10 ала
11 али
12 аю
[pattern types]
1 10
3 30
[type heads]
10 7 9
30 5 256
[endings]
1 9 1
1 10 2
1 11 3
1 13 4
1 14 5
1 17 6
1 18 7
3 256 8
3 800 9
3 808 10
3 824 11
3 584 12
[prefixes]
1 3 пере | 再び
)";

// dir holds the written source and the installed dictionary; ok turns true only when the build,
// the install and the start-up all succeeded, and windows is released in main while the
// application still exists.
struct Dictionary {
  QTemporaryDir dir;
  std::unique_ptr<AppWindows> windows;
  std::vector<QString> typed;
  bool ok = false;
};

QString f_stem(std::mt19937& rng) {
  std::uniform_int_distribution<int> c(0, static_cast<int>(kLetters.size()) - 1);
  std::uniform_int_distribution<int> v(0, static_cast<int>(kVowels.size()) - 1);
  // Seven letters: five would give only 18 × 4 × 18 × 4 × 18 = 93,312 stems, fewer than the headwords.
  return QString(kLetters[c(rng)]) + kVowels[v(rng)] + kLetters[c(rng)] + kVowels[v(rng)] + kLetters[c(rng)] +
         kVowels[v(rng)] + kLetters[c(rng)];
}

// Built once on the first call; the fixed seed 2024 gives the same stems and typed forms on every
// run, and each early return leaves ok false.
Dictionary& dictionary() {
  static Dictionary d;
  static bool built = false;
  if (built) return d;
  built = true;
  std::mt19937 rng(2024);
  std::set<QString> stems;
  while (static_cast<int>(stems.size()) < kHeadwords) stems.insert(f_stem(rng));
  QString texts = QStringLiteral("[texts d8]\n");
  QString headwords = QStringLiteral("[headwords]\n");
  std::vector<QString> nouns, verbs;
  int id = 1;
  for (const QString& stem : stems) {
    // Even ids are verbs and odd ids nouns, so 100,000 stems give 50,000 of each.
    const bool verb = id % 2 == 0;
    texts += QString::number(id) + u' ' + stem + (verb ? QStringLiteral("ать") : QString()) + u'\n';
    headwords += QStringLiteral("%1 %1 %2 1\n").arg(id).arg(verb ? 73 : 1);
    (verb ? verbs : nouns).push_back(stem);
    ++id;
  }
  const QString source = texts + headwords + QString::fromUtf8(kTables);
  // One range serves both lists because nouns and verbs are equally many.
  std::uniform_int_distribution<std::size_t> pick(0, nouns.size() - 1);
  const QStringList noun_endings = {"ов", "ом", "а", "ы", "е"};
  const QStringList verb_endings = {"ал", "ала", "али", "аю"};
  for (int i = 0; i < kTyped; ++i) {
    // Even i takes a noun and odd i a verb, the ending cycling on i / 2: i = 6 gives noun ending 3
    // % 5, "ы"; i = 3 gives verb ending 1, "ала".
    QString w = i % 2 == 0 ? nouns[pick(rng)] + noun_endings[i / 2 % noun_endings.size()]
                           : verbs[pick(rng)] + verb_endings[i / 2 % verb_endings.size()];
    // Both cases are odd i, so only verbs get the prefix or the reflexive ending: i = 1 is "пере"
    // + verb + "ал".
    if (i % 4 == 1) w = QStringLiteral("пере") + w;
    if (i % 4 == 3) w += QStringLiteral("ся");
    d.typed.push_back(w);
  }

  QFile f(d.dir.filePath("source.txt"));
  if (!f.open(QIODevice::WriteOnly) || f.write(source.toUtf8()) < 0 || !f.flush()) return d;
  f.close();
  QProcess p;
  p.start(NELVO_MKDICT, {f.fileName(), d.dir.filePath("install")});
  // Ten minutes at most; a timeout or a non-zero exit leaves ok false.
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return d;
  {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
    s.setValue("2.0/INSTALLDIR", d.dir.filePath("install"));
    s.sync();
  }
  d.windows = std::make_unique<AppWindows>();
  d.windows->s_start();
  d.ok = d.windows->main().st.not_installed == 0;
  return d;
}

void BM_WordAnal(benchmark::State& state) {
  Dictionary& d = dictionary();
  if (!d.ok) return state.SkipWithError("the dictionary could not be built");
  TfMain& f = d.windows->main();
  std::size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    // The index wraps, cycling through the 2,000 forms.
    const QString result = f_word_anal(f, d.typed[i++ % d.typed.size()], 0, 0);
    // kAvgIterations divides the count by the iterations, giving the share of forms found.
    found += result.left(3).toInt() > 0 ? 1 : 0;
    benchmark::DoNotOptimize(result);
  }
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_WordAnal)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  // Set before QApplication, so user-scope settings go to the temporary folder; the platform is
  // set to offscreen only when none is given.
  setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Building here keeps the build out of the timings.
  dictionary();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The static dictionary outlives main, so its windows are destroyed now, before the application
  // object.
  dictionary().windows.reset();
  return 0;
}
