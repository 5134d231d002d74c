// Runs the console driver in a pseudo-terminal and looks at what a terminal
// would show, as decoded by libvterm.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class DriverInTerminal {
 public:
  explicit DriverInTerminal(bool no_colour) {
    const char* driver = std::getenv("ROLSTAT_CONSOLE_DRIVER");
    if (driver == nullptr) return;
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(master_);
      login_tty(dup(slave_));
      setenv("TERM", "xterm-256color", 1);
      if (no_colour) setenv("NO_COLOR", "1", 1);
      else unsetenv("NO_COLOR");
      execl(driver, driver, static_cast<char*>(nullptr));
      _exit(127);
    }
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }

  ~DriverInTerminal() {
    if (child_ > 0 && !exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (vt_ != nullptr) vterm_free(vt_);
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  bool started() const { return child_ > 0 && vt_ != nullptr; }

  // Feeds the terminal's output to libvterm until `done` holds or time runs
  // out, then takes the rest of that output (a frame may come in several
  // reads); true when `done` held.
  bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 5000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Pump(20);
    }
    while (Pump(50) > 0) {
    }
    return true;
  }

  // Reads what is there within `wait_ms`; the number of bytes read.
  size_t Pump(int wait_ms) {
    pollfd entry{master_, POLLIN, 0};
    if (poll(&entry, 1, wait_ms) <= 0) return 0;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return 0;
    vterm_input_write(vt_, buffer, static_cast<size_t>(n));
    return static_cast<size_t>(n);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void Resize(int rows, int columns) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    vterm_set_size(vt_, rows, columns);
    // Forget what was shown, so that only a redraw can fill the screen again.
    vterm_screen_reset(screen_, 1);
  }

  // Waits for the driver to end, reading its last output; its wait status.
  int Wait() {
    int status = -1;
    PumpUntil([&] {
      if (!exited_ && waitpid(child_, &status, WNOHANG) == child_) exited_ = true;
      return exited_ && Pump(50) == 0;
    });
    return status;
  }

  VTermScreenCell Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  uint32_t Char(int row, int column) const { return Cell(row, column).chars[0]; }

  // The palette index of a colour, whichever form libvterm keeps it in.
  int Index(VTermColor colour) const {
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    VTermState* state = vterm_obtain_state(vt_);
    for (int i = 0; i < 16; ++i) {
      VTermColor entry;
      vterm_state_get_palette_color(state, i, &entry);
      if (entry.rgb.red == colour.rgb.red && entry.rgb.green == colour.rgb.green &&
          entry.rgb.blue == colour.rgb.blue) {
        return i;
      }
    }
    return -1;
  }
  std::pair<int, int> Colours(int row, int column) const {
    const VTermScreenCell cell = Cell(row, column);
    return {Index(cell.fg), Index(cell.bg)};
  }

  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  termios InputModes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool exited_ = false;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

constexpr uint32_t kPlaceholder = 0x2219;
constexpr int kBlack = 0, kBlue = 4, kGrey = 7, kBrightCyan = 14, kBrightYellow = 11;

bool Canonical(const termios& modes) {
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
}

TEST(TerminalEndToEnd, ShowsTheFrameTheBoardNameAndTypedDigits) {
  DriverInTerminal term(false);
  ASSERT_TRUE(term.started()) << "ROLSTAT_CONSOLE_DRIVER names the driver";
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 39) == kPlaceholder; }))
      << "the entry field appears";
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input while the driver runs";
  EXPECT_TRUE(term.InputModes().c_lflag & ISIG) << "Ctrl+C still a signal";

  // The frame and its divider, in the colour mapping: light cyan on blue.
  EXPECT_EQ(term.Char(1, 1), 0x2554u);
  EXPECT_EQ(term.Char(1, 2), 0x2550u);
  EXPECT_EQ(term.Char(1, 78), 0x2550u);
  EXPECT_EQ(term.Char(1, 79), 0x2557u);
  EXPECT_EQ(term.Char(1, 80), static_cast<uint32_t>(' '));
  EXPECT_EQ(term.Char(12, 1), 0x2551u);
  EXPECT_EQ(term.Char(12, 79), 0x2551u);
  EXPECT_EQ(term.Char(5, 1), 0x2560u);
  EXPECT_EQ(term.Char(5, 79), 0x2563u);
  EXPECT_EQ(term.Char(25, 1), 0x255au);
  EXPECT_EQ(term.Char(25, 79), 0x255du);
  EXPECT_EQ(term.Colours(1, 1), std::make_pair(kBrightCyan, kBlue));
  EXPECT_EQ(term.Colours(25, 40), std::make_pair(kBrightCyan, kBlue));

  // The board name: its ESC and BEL bytes shown as glyphs, in yellow on blue.
  const std::u32string name = U"Board←[2J•Name";
  const int name_column = 40 - static_cast<int>(name.size()) / 2;
  for (size_t i = 0; i < name.size(); ++i) {
    EXPECT_EQ(term.Char(6, name_column + static_cast<int>(i)), name[i]) << "name character " << i;
  }
  EXPECT_EQ(term.Colours(6, name_column), std::make_pair(kBrightYellow, kBlue));
  EXPECT_EQ(term.Colours(9, 20), std::make_pair(kBrightYellow, kBlue));
  EXPECT_EQ(term.Char(2, 1), 0x2551u) << "nothing cleared the screen";

  // A smaller terminal gets what fits, redrawn, without wrapping.
  term.Resize(20, 60);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Pump(20) > 0; })) << "redrawn after the resize";
  EXPECT_EQ(term.Char(1, 1), 0x2554u);
  EXPECT_EQ(term.Char(1, 60), 0x2550u);
  EXPECT_EQ(term.Char(20, 1), 0x2551u);
  EXPECT_EQ(term.Char(9, 39), kPlaceholder);
  EXPECT_EQ(term.Char(20, 60), static_cast<uint32_t>(' '));
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 38);
  term.Resize(25, 80);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(25, 79) == 0x255du; }));
  EXPECT_EQ(term.Char(6, name_column), static_cast<uint32_t>('B'));

  term.Type("12");
  term.Type("\x1b[2~");  // Insert: types nothing
  term.Type("3");
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 41) == '3'; }));
  EXPECT_EQ(term.Char(9, 39), static_cast<uint32_t>('1'));
  EXPECT_EQ(term.Char(9, 40), static_cast<uint32_t>('2'));
  term.Type("\r");

  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::u32string entered = U"Entered: 123";
  for (size_t i = 0; i < entered.size(); ++i) {
    EXPECT_EQ(term.Char(11, 34 + static_cast<int>(i)), entered[i]) << "result character " << i;
  }
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(Canonical(term.InputModes())) << "terminal modes given back";
}

TEST(TerminalEndToEnd, NoColorSelectsTheMonochromeMapping) {
  DriverInTerminal term(true);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 39) == kPlaceholder; }));
  EXPECT_EQ(term.Char(1, 1), 0x2554u);
  EXPECT_EQ(term.Colours(1, 1), std::make_pair(kGrey, kBlack));
  term.Type("\x1b");
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(term.Char(11, 36), static_cast<uint32_t>('E')) << "Esc gave an empty number";
}

TEST(TerminalEndToEnd, CtrlCStopsTheRunAndGivesTheTerminalBack) {
  DriverInTerminal term(false);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 39) == kPlaceholder; }));
  ASSERT_FALSE(Canonical(term.InputModes()));
  term.Type("\x03");
  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.Cursor().row, 23);
}

}  // namespace
