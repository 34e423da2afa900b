// The check a Save makes before it writes a file the user chose (platform/core/save_target.h),
// on the bundled sample's installation with N sound files added to its data folder (a dictionary
// with a sound per headword), beside its floor: reading the names in every folder of the
// installation, the least a check that knows each of its folders must do. Each round times both,
// the floor first, and reports the check's time (`check_ms`, the benchmark's own time), the
// floor's (`floor_ms`) and their ratio (`ratio`). The cases: a new file in a folder of the
// user's, an existing file there with one link, and a second name of one of the installation's
// files (a hard link), the one case that looks at the installation's files as well; and, as root, a
// new file in a folder of the user's bind-mounted into another of theirs on the installation's
// device, whose source is looked for in the kernel's table of mounts. The folders' listings come
// from the page cache: what the check costs on a machine that has read them.
//
// N is 100,000 unless NELVO_SAVE_SOUNDS gives it.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/core/save_target.h"

namespace {

struct Installation {
  QTemporaryDir dir;
  QString folder;
  QString mine;
  bool ok = false;
};

// Built once, for every case.
Installation& f_installation() {
  static Installation inst = [] {
    Installation made;
    made.folder = made.dir.filePath("install");
    made.mine = made.dir.filePath("mine");
    QProcess p;
    p.start(NELVO_MKDICT, {NELVO_SAMPLE_SOURCE, made.folder});
    if (!p.waitForFinished(600000) || p.exitCode() != 0 || ::mkdir(QFile::encodeName(made.mine), 0755) != 0)
      return made;
    const char* sounds_text = std::getenv("NELVO_SAVE_SOUNDS");
    const int sounds = sounds_text != nullptr ? std::atoi(sounds_text) : 100000;
    const QByteArray voice = QFile::encodeName(made.folder + "/voice");
    const int folder = ::open(voice.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; folder >= 0 && i < sounds; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "s%07d.mp3", i);
      const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
    if (folder >= 0) ::close(folder);
    const QByteArray mine = QFile::encodeName(made.mine);
    const QByteArray existing = mine + "/existing.vud";
    const int fd = ::open(existing.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    made.ok = fd >= 0 && ::mkdir((mine + "/own").constData(), 0755) == 0 &&
              ::mkdir((mine + "/bound").constData(), 0755) == 0 &&
              ::link((voice + "/du03_0r.mp3").constData(), (mine + "/linked.vud").constData()) == 0;
    return made;
  }();
  return inst;
}

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The names in the folder open as `folder` and in every folder below it, told apart by the type
// their entries carry; the number of names.
long f_names_read(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::unique_ptr<DIR, DirClose> dir(fd >= 0 ? ::fdopendir(fd) : nullptr);
  if (!dir) return 0;
  long names = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    ++names;
    if (entry->d_type != DT_DIR) continue;
    const int below =
        ::openat(::dirfd(dir.get()), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (below < 0) continue;
    names += f_names_read(below);
    ::close(below);
  }
  return names;
}

double f_ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The folder "own" of the user's shown at "bound" while the object lives.
class Bound {
 public:
  explicit Bound(const Installation& inst) : at_(QFile::encodeName(inst.mine + "/bound")) {
    mounted_ = ::mount(QFile::encodeName(inst.mine + "/own").constData(), at_.constData(), nullptr, MS_BIND,
                       nullptr) == 0;
  }
  ~Bound() {
    if (mounted_) ::umount2(at_.constData(), MNT_DETACH);
  }
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;
  bool ok() const { return mounted_; }

 private:
  QByteArray at_;
  bool mounted_ = false;
};

void BM_SaveCheck(benchmark::State& state, const char* name, platform::SaveTarget::Verdict expected,
                  bool bound = false) {
  Installation& inst = f_installation();
  if (!inst.ok) {
    state.SkipWithError("the installation could not be built");
    return;
  }
  std::optional<Bound> mount;
  if (bound && !mount.emplace(inst).ok()) {
    state.SkipWithError("no bind mount (it takes root)");
    return;
  }
  const QString chosen = inst.mine + "/" + name;
  const int top = ::open(QFile::encodeName(inst.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  double floor_ms = 0;
  double check_ms = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f_names_read(top));
    const double floor = f_ms_since(start);
    start = std::chrono::steady_clock::now();
    const platform::SaveTarget target(chosen, inst.folder);
    const double check = f_ms_since(start);
    if (target.verdict() != expected) {
      state.SkipWithError("the check judged the file otherwise");
      break;
    }
    state.SetIterationTime(check / 1000);
    floor_ms += floor;
    check_ms += check;
  }
  ::close(top);
  const double rounds = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor_ms / rounds;
  state.counters["check_ms"] = check_ms / rounds;
  state.counters["ratio"] = check_ms / floor_ms;
}

BENCHMARK_CAPTURE(BM_SaveCheck, new_file, "new.vud", platform::SaveTarget::Verdict::Writable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveCheck, existing_file, "existing.vud", platform::SaveTarget::Verdict::Writable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveCheck, hard_link, "linked.vud", platform::SaveTarget::Verdict::InstallationFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveCheck, bind_mount, "bound/new.vud", platform::SaveTarget::Verdict::Writable, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
