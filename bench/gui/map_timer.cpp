// Starts a program and reports, once its first top-level window is mapped,
// the time since the start, the program's peak memory, and how much of that
// time its threads ran on a processor and how long they waited for one,
// then ends it. On a shared machine the wall time swings with the load of
// everything else; the processor time is the program's own.
// Usage: map_timer PROGRAM [ARGS...]
// Prints "<wall us> <peak KiB> <on-cpu us> <run-queue wait us>".

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long peakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Scheduled {
  long long runNs = 0;
  long long waitNs = 0;
};

// Summed over the program's live threads (/proc/PID/task/*/schedstat).
Scheduled scheduled(pid_t pid) {
  Scheduled total;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return total;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    long long run = 0, wait = 0;
    if (stat >> run >> wait) {
      total.runNs += run;
      total.waitNs += wait;
    }
  }
  closedir(dir);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "map_timer: no X display\n");
    return 2;
  }
  // Top-level windows are children of the root when no window manager runs.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  XEvent event;
  for (;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) break;
  }
  const auto shown = std::chrono::steady_clock::now();
  const Scheduled atMap = scheduled(child);
  // Let the first paint finish before reading memory.
  usleep(200000);
  const long peak = peakKiB(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%lld %ld %lld %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(shown - start).count()),
              peak, atMap.runNs / 1000, atMap.waitNs / 1000);
  return 0;
}
