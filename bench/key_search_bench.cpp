// Key search on a generated family of 500,000 Russian word texts (and a user twin of 5,000):
// an exact find and the look-ahead list for a 2- and a 4-letter prefix. The dictionary is built
// by mkdict, so the files are exactly what the program reads.
//
// The keys are 10,000 random 4-letter stems over 20 letters, 50 words each (stem + 1 to 8 more
// letters), so a 2-letter prefix lists about 20 stems and a 4-letter prefix up to 20 items.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <set>

#include "data/file_slots.h"
#include "data/key_modes.h"

namespace {

constexpr int kStems = 10000;
constexpr int kWordsPerStem = 50;
constexpr int kUserWords = 5000;
const QString kLetters = QStringLiteral("абвгдежзиклмнопрстуф");

// Built once and shared by every benchmark. `ok` stays false when writing the source or running
// mkdict failed, and each benchmark then skips with an error.
struct Dictionary {
  QTemporaryDir dir;
  data::MainState m;
  std::vector<QString> words;
  QString stem2, stem4;
  bool ok = false;
};

QString random_letters(std::mt19937& rng, int n) {
  std::uniform_int_distribution<int> letter(0, static_cast<int>(kLetters.size()) - 1);
  QString s;
  for (int i = 0; i < n; ++i) s += kLetters[letter(rng)];
  return s;
}

// `built` is set before any step that can fail, so a failed build is not retried and later calls
// return the same `d` with `ok` false.
Dictionary& dictionary() {
  static Dictionary d;
  static bool built = false;
  if (built) return d;
  built = true;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> tail(1, 8);
  std::set<QString> stems;
  while (static_cast<int>(stems.size()) < kStems) stems.insert(random_letters(rng, 4));
  std::set<QString> words;
  for (const QString& stem : stems)
    for (int i = 0; i < kWordsPerStem; ++i) words.insert(stem + random_letters(rng, tail(rng)));
  while (static_cast<int>(words.size()) < kStems * kWordsPerStem) words.insert(random_letters(rng, 10));
  std::set<QString> user_words;
  while (static_cast<int>(user_words.size()) < kUserWords) {
    const QString w = random_letters(rng, 9);
    // Skipping main words keeps the user set disjoint from the main set.
    if (!words.count(w)) user_words.insert(w);
  }

  // Each line holds an id and a word, with ids from 1 in sorted order. `d.words` is filled in that
  // same order.
  QString source = QStringLiteral("[texts d8]\n");
  int id = 1;
  for (const QString& w : words) {
    source += QString::number(id++) + u' ' + w + u'\n';
    d.words.push_back(w);
  }
  source += QStringLiteral("[texts du8]\n");
  // User ids start just above `data::kUserEntryBase`, the same base given to the state below.
  id = data::kUserEntryBase + 1;
  for (const QString& w : user_words) source += QString::number(id++) + u' ' + w + u'\n';

  QFile f(d.dir.filePath("source.txt"));
  if (!f.open(QIODevice::WriteOnly) || f.write(source.toUtf8()) < 0 || !f.flush()) return d;
  f.close();
  QProcess p;
  p.start(NELVO_MKDICT, {f.fileName(), d.dir.filePath("install")});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return d;

  d.m.install_folder = d.dir.filePath("install") + u'/';
  d.m.user_entry_base = data::kUserEntryBase;
  d.m.user_dic_switch = 1;
  data::s_file_paths_build(d.m);
  data::s_slots_open(d.m);
  // The middle stem of the sorted set (element 5,000) serves as the 4-letter prefix, and its first
  // two letters as the 2-letter prefix.
  d.stem4 = *std::next(stems.begin(), kStems / 2);
  d.stem2 = d.stem4.left(2);
  d.ok = true;
  // Shuffled so that the 1,000 words the exact-find benchmark cycles through are not sorted
  // neighbours.
  std::shuffle(d.words.begin(), d.words.end(), rng);
  return d;
}

void BM_ExactFind(benchmark::State& state) {
  Dictionary& d = dictionary();
  if (!d.ok) return state.SkipWithError("mkdict failed");
  std::size_t i = 0;
  for (auto _ : state) {
    // `i++ % 1000` cycles through indices 0 to 999. Every word was stored, so an id of 0 or less
    // means the lookup went wrong.
    const int id = data::f_key_find(d.m, d.words[i++ % 1000], 8, 0, 0);
    if (id <= 0) return state.SkipWithError("a stored word was not found");
    benchmark::DoNotOptimize(id);
  }
}

void BM_ExactMissThroughUserTwin(benchmark::State& state) {
  Dictionary& d = dictionary();
  if (!d.ok) return state.SkipWithError("mkdict failed");
  // "я" is not among `kLetters`, so this key is in neither the main nor the user texts.
  for (auto _ : state) benchmark::DoNotOptimize(data::f_key_find(d.m, QStringLiteral("яяяя"), 8, 0, 0));
}

void look_ahead(benchmark::State& state, const QString& prefix) {
  Dictionary& d = dictionary();
  if (!d.ok) return state.SkipWithError("mkdict failed");
  int items = 0;
  // Only the last iteration's item count is kept and reported as a counter.
  for (auto _ : state) items = data::f_key_find(d.m, prefix, 81, 0, 1);
  state.counters["items"] = items;
}

void BM_LookAhead2(benchmark::State& state) { look_ahead(state, dictionary().stem2); }
void BM_LookAhead4(benchmark::State& state) { look_ahead(state, dictionary().stem4); }

BENCHMARK(BM_ExactFind)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExactMissThroughUserTwin)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LookAhead2)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LookAhead4)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Builds the dictionary before any timing, so mkdict's run is not counted in the first
  // benchmark.
  dictionary();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
