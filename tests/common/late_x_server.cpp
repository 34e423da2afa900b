// Preloaded into a program on a virtual X server of its own, makes that server as late as a busy
// machine makes it: when the program closes its only connection to the server, the server is
// stopped until the program has connected again (or ends, or ten seconds pass). The server then
// learns of the close and of the new connection at once, as one not scheduled in between does.
// With no client left it resets, and the new connection goes with the reset.
// LATE_X_SERVER_PID names the server's process; only the program's first close is held so.
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

pid_t server = 0;
bool first_close = true;

// Started before the program's own code; what the program starts gets no such server.
__attribute__((constructor)) void s_start() {
  if (const char* pid = std::getenv("LATE_X_SERVER_PID")) server = std::atoi(pid);
  unsetenv("LD_PRELOAD");
}

// A server left stopped would keep every later client waiting.
__attribute__((destructor)) void s_end() {
  if (server > 0) kill(server, SIGCONT);
}

// The process's connected sockets whose peer is an X server's socket.
int f_x_connections() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    struct stat st {};
    if (fd == dirfd(dir) || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_un peer{};
    socklen_t length = sizeof peer - 1;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX)
      continue;
    // An abstract name starts with a zero byte.
    const char* path = peer.sun_path[0] == 0 ? peer.sun_path + 1 : peer.sun_path;
    if (std::strstr(path, "/.X11-unix/X") != nullptr) ++count;
  }
  closedir(dir);
  return count;
}

}  // namespace

extern "C" void xcb_disconnect(xcb_connection_t* c) {
  static const auto real = reinterpret_cast<void (*)(xcb_connection_t*)>(dlsym(RTLD_NEXT, "xcb_disconnect"));
  const bool held =
      first_close && server > 0 && c != nullptr && xcb_connection_has_error(c) == 0 && f_x_connections() == 1;
  first_close = false;
  if (held) kill(server, SIGSTOP);
  real(c);
  if (!held) return;
  std::thread([] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (f_x_connections() == 0 && std::chrono::steady_clock::now() < end) usleep(200);
    kill(server, SIGCONT);
  }).detach();
}
