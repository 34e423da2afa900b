// A process that opens and reads a file over and over, as another user watching for a way in
// would while a test changes the file, and tells whether any read found a byte of a secret. It
// stops when told, or by itself after a time limit; it runs system calls only (the test program
// has threads), and counts in memory it shares with the test.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <array>
#include <atomic>
#include <csignal>
#include <functional>
#include <new>

namespace testing_support {

class FileReadLoop {
 public:
  // Reads `path` as the process `become` makes (false: it could not), looking for any byte of
  // `secret`, for at most `seconds`.
  FileReadLoop(const std::function<bool()>& become, const QByteArray& path, const QByteArray& secret,
               int seconds = 120) {
    void* shared = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return;
    shared_ = new (shared) Shared();
    std::array<bool, 256> wanted{};
    for (const char byte : secret) wanted[static_cast<unsigned char>(byte)] = true;
    const pid_t child = ::fork();
    if (child == 0) {
      if (!become() || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ::_exit(1);
      s_loop(*shared_, path.constData(), wanted, seconds);
      ::_exit(0);
    }
    child_ = child > 0 ? child : 0;
    // Started once its first open was tried: a reader not yet running would prove nothing.
    while (child_ != 0 && shared_->tries.load() == 0) {
      if (::waitpid(child_, nullptr, WNOHANG) == child_) child_ = 0;
      ::usleep(1000);
    }
  }
  ~FileReadLoop() {
    s_stop();
    if (shared_ != nullptr) ::munmap(shared_, sizeof(Shared));
  }
  FileReadLoop(const FileReadLoop&) = delete;
  FileReadLoop& operator=(const FileReadLoop&) = delete;

  // Whether the loop runs: it became its user and tried the file once.
  bool running() const { return child_ != 0 && shared_->tries.load() > 0; }
  // How many times the file was opened and read so far.
  long reads() const { return shared_ != nullptr ? shared_->reads.load() : 0; }
  // Waits at most `seconds`, and while the loop runs, until the file was read more than `reads`
  // times; whether it was.
  bool f_read_beyond(long reads, int seconds = 30) const {
    const long end = f_now_ms() + seconds * 1000L;
    while (running() && !shared_->ended.load() && shared_->reads.load() <= reads && f_now_ms() < end)
      ::usleep(1000);
    return shared_ != nullptr && shared_->reads.load() > reads;
  }
  // Whether any read so far found a byte of the secret.
  bool secret_seen() const { return shared_ != nullptr && shared_->seen.load(); }

 private:
  struct Shared {
    std::atomic<long> tries{0};
    std::atomic<long> reads{0};
    std::atomic<bool> seen{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
  };

  static long f_now_ms() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
  }

  static void s_loop(Shared& shared, const char* path, const std::array<bool, 256>& wanted, int seconds) {
    const long end = f_now_ms() + seconds * 1000L;
    char buffer[4096];
    for (long i = 0; !shared.stop.load(); ++i) {
      if (i % 256 == 0 && f_now_ms() > end) break;
      const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      shared.tries.fetch_add(1);
      if (fd < 0) continue;
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      ::close(fd);
      if (n < 0) continue;
      for (ssize_t k = 0; k < n; ++k)
        if (wanted[static_cast<unsigned char>(buffer[k])]) shared.seen.store(true);
      shared.reads.fetch_add(1);
    }
    shared.ended.store(true);
  }

  void s_stop() {
    if (child_ == 0) return;
    shared_->stop.store(true);
    ::waitpid(child_, nullptr, 0);
    child_ = 0;
  }

  Shared* shared_ = nullptr;
  pid_t child_ = 0;
};

}  // namespace testing_support
