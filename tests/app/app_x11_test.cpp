// The real code-ean128 on Xvfb, seen by an X11 client of our own: what the
// window tells a window manager, and that its close box ends the program.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

class Program {
 public:
  Program() {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      execl(EAN128_PROGRAM, EAN128_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status once the process has ended within `limit`.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_ && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
      else std::this_thread::sleep_for(20ms);
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class XClient {
 public:
  XClient() : display_(XOpenDisplay(nullptr)) {}
  ~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ::Display* get() const { return display_; }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

  // The mapped top-level window with this title, waiting for it to appear.
  Window findWindow(const std::string& title, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Window found = lookFor(title)) return found;
      std::this_thread::sleep_for(50ms);
    }
    return 0;
  }

  std::vector<long> cardinals(Window window, const char* property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display_, window, atom(property), 0, 1 << 20, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && data != nullptr && format == 32) {
      const long* longs = reinterpret_cast<const long*>(data);
      values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
  }

  // An 8-bit property (a string), empty when the window has none.
  std::string text(Window window, const char* property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display_, window, atom(property), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && data != nullptr && format == 8) {
      value.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    return value;
  }

 private:
  Window lookFor(const std::string& title) const {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
        if (title == name && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  ::Display* display_;
};

void sendDeleteWindow(const XClient& display, Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = display.atom("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(display.atom("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XFlush(display.get());
}

}  // namespace

TEST(ProgramOnX11, ShowsItsFixedWindowAndTheCloseBoxEndsIt) {
  XClient display;
  ASSERT_NE(display.get(), nullptr) << "no X server";
  Program program;
  const Window window = display.findWindow("Code EAN128", 20s);
  ASSERT_NE(window, 0u) << "the main window did not show";

  // Fixed size: the window manager is told the minimum and maximum alike.
  XSizeHints hints;
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(display.get(), window, &hints, &supplied), 0);
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_height, hints.max_height);

  // Motif hints: minimize and close are offered, maximize is not.
  const std::vector<long> motif = display.cardinals(window, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  const long functions = motif[1];
  const long decorations = motif[2];
  constexpr long kMinimize = 1L << 3, kMaximize = 1L << 4, kClose = 1L << 5;
  EXPECT_TRUE(functions & kMinimize);
  EXPECT_TRUE(functions & kClose);
  EXPECT_FALSE(functions & kMaximize);
  EXPECT_FALSE(decorations & (1L << 6));  // no maximize button

  // The icon comes in 16 and 32 pixels.
  const std::vector<long> icon = display.cardinals(window, "_NET_WM_ICON");
  std::set<std::pair<long, long>> sizes;
  for (std::size_t i = 0; i + 1 < icon.size();) {
    sizes.insert({icon[i], icon[i + 1]});
    i += 2 + static_cast<std::size_t>(icon[i] * icon[i + 1]);
  }
  EXPECT_TRUE(sizes.count({16, 16}));
  EXPECT_TRUE(sizes.count({32, 32}));

  // On X11 desktops match the window to its menu entry by the class hint,
  // which code-ean128.desktop names as StartupWMClass.
  const std::string wmClass = display.text(window, "WM_CLASS");
  EXPECT_EQ(wmClass.substr(0, wmClass.find('\0')), "code-ean128") << wmClass;

  // What a window manager's close box does: the program ends, cleanly.
  sendDeleteWindow(display, window);
  const std::optional<int> status = program.waitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "the program kept running after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}
