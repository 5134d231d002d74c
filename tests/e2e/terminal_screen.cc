/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm screen, so that a
 * test can look at text, colours, cursor and input modes. The constructor opens the terminal pair
 * and forks the program; from then on Pump carries output from the master end into the raw record
 * and the emulated screen. Nothing reads in the background, so output arrives only while Pump,
 * PumpUntil or Wait runs. The slave end is kept open here as well, which lets the modes be read
 * after the program has ended.
 */
#include "e2e/terminal_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "e2e/screen_text.h"

namespace rolstat {

using Clock = std::chrono::steady_clock;

// Needs a non-blocking descriptor: on a blocking one the write would sleep instead of failing with
// EAGAIN. The filler is NUL bytes, which the emulated screen ignores when they are read later.
bool FillOutput(int fd) {
  static const char kFiller[4096] = {};
  for (;;) {
    ssize_t n = 0;
    while ((n = write(fd, kFiller, sizeof kFiller)) > 0 || (n < 0 && errno == EINTR)) {
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    // The terminal moves what it holds on towards the reader for a moment
    // after: full once it has stayed full a while.
    pollfd entry{fd, POLLOUT, 0};
    // Room again within 100 ms, or an interrupted poll, sends the loop round to write more.
    const int ready = poll(&entry, 1, 100);
    if (ready == 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& dropped) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool keep = true;
    // The "=" keeps longer names apart: dropping TERM removes TERM=xterm but leaves TERMINFO=...
    // in place.
    for (const std::string& name : dropped) keep = keep && !text.starts_with(name + "=");
    if (keep) environment.push_back(text);
  }
  return environment;
}

// Returns the child's pid, or -1 when no program is named or the fork fails. A failed chdir or
// execve shows only later, as exit status 127.
pid_t Start(const Command& command, const std::function<void()>& wire) {
  if (command.program.empty()) return -1;
  // Everything the child needs is made before the fork.
  std::vector<std::string> texts{command.program};
  texts.insert(texts.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `texts`, so that vector must not change from here on; the same
  // holds for envp and `environment`.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = command.environment;
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    wire();
    if (chdir(command.directory.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    // _exit, so that the test process's exit handlers and copied stdio buffers are not run or
    // flushed a second time in the child.
    _exit(127);
  }
  return child;
}

StreamPipe::StreamPipe(int fd) : fd_(fd) {
  // Both ends close on exec; the copy that Wire makes with dup2 does not carry the flag and stays
  // open in the program.
  if (pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
}

StreamPipe::~StreamPipe() {
  for (const int end : ends_) {
    if (end >= 0) close(end);
  }
}

void StreamPipe::Wire() const { dup2(ends_[1], fd_); }

// Call it after the fork, since the child wires this end. While it is open here, Read cannot meet
// the end of the stream and returns only after a quiet spell.
void StreamPipe::Started() {
  if (ends_[1] >= 0) close(ends_[1]);
  ends_[1] = -1;
}

// Collects until the end of the stream or until `quiet_ms` pass with nothing new; the wait starts
// afresh after each piece.
std::string StreamPipe::Read(int quiet_ms) const {
  std::string bytes;
  for (;;) {
    pollfd entry{ends_[0], POLLIN, 0};
    if (poll(&entry, 1, quiet_ms) <= 0) return bytes;
    char buffer[4096];
    const ssize_t n = read(ends_[0], buffer, sizeof buffer);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

const VTermScreenCallbacks TerminalScreen::kCallbacks{.damage = nullptr,
                                                      .moverect = nullptr,
                                                      .movecursor = nullptr,
                                                      .settermprop = OnTermProp,
                                                      .bell = OnBell,
                                                      .resize = nullptr,
                                                      .sb_pushline = OnScrolledOff,
                                                      .sb_popline = nullptr};

TerminalScreen::TerminalScreen(const Command& command, ScreenTiming timing) : timing_(timing) {
  winsize size{static_cast<unsigned short>(command.rows),
               static_cast<unsigned short>(command.columns), 0, 0};
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  // Taken before the fork, so these are the modes as the program finds them.
  tcgetattr(slave_, &initial_modes_);
  child_ = Start(command, [this, &command] {
    close(master_);
    // login_tty starts a new session with the slave as controlling terminal and standard streams,
    // so `in_terminal` already runs on the terminal.
    login_tty(dup(slave_));
    if (command.in_terminal) command.in_terminal();
  });
  vt_ = vterm_new(command.rows, command.columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Reset after the callbacks are set, so that the initial cursor state reaches OnTermProp.
  vterm_screen_reset(screen_, 1);
}

TerminalScreen::~TerminalScreen() {
  // A child already reaped is left alone, as its pid may belong to another process by now.
  if (child_ > 0 && !exited_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (vt_ != nullptr) vterm_free(vt_);
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

// Checks `done` before reading, and fails the test at the deadline. Once it holds, reading goes on
// until the terminal is quiet for `settle_ms`, so that the rest of a frame is in too.
bool TerminalScreen::PumpUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timing_.deadline_ms);
  while (!done()) {
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program hung: what the test waits for did not come within "
                    << timing_.deadline_ms / 1000 << " s:\n"
                    << Screen();
      return false;
    }
    Pump(20);
  }
  while (Pump(timing_.settle_ms) > 0) {
  }
  return true;
}

size_t TerminalScreen::Pump(int wait_ms) {
  pollfd entry{master_, POLLIN, 0};
  if (poll(&entry, 1, wait_ms) <= 0) return 0;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return 0;
  received_.append(buffer, static_cast<size_t>(n));
  Show(std::string(buffer, static_cast<size_t>(n)));
  return static_cast<size_t>(n);
}

// Reaches the emulated screen only, neither the program nor `received_`; tests use it to play the
// shell's output.
void TerminalScreen::Show(const std::string& bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

// Written to the master, the bytes count as keys: with ISIG set, \x1a stops the foreground job.
bool TerminalScreen::Type(const std::string& bytes) {
  return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void TerminalScreen::Resize(int rows, int columns) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
  vterm_set_size(vt_, rows, columns);
  // Forget what was shown (libvterm's own resize may push rows off the top),
  // so that only a redraw can fill the screen again.
  vterm_screen_reset(screen_, 1);
  lines_scrolled_off_ = 0;
  scrolled_off_.clear();
}

// The filler stays in the terminal after the close, until Pump reads it.
bool TerminalScreen::FillUntilFull() {
  // An open of its own, so that the program's descriptor keeps its flags.
  const char* name = ptsname(master_);
  const int fd = name == nullptr ? -1 : open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool full = FillOutput(fd);
  close(fd);
  return full;
}

bool TerminalScreen::SuspendOutput(bool suspended) {
  return tcflow(slave_, suspended ? TCOOFF : TCOON) == 0;
}

int TerminalScreen::Wait() {
  // Pumping while waiting matters: a program blocked on a full terminal could not end otherwise.
  // After the end, the last output is drained before the status is returned.
  PumpUntil([&] { return Ended() && Pump(timing_.settle_ms) == 0; });
  return exited_ ? status_ : -1;
}

bool TerminalScreen::Ended() {
  // Without WUNTRACED a stopped child does not count as ended. The status is collected once and
  // kept for later calls.
  if (!exited_ && child_ > 0 && waitpid(child_, &status_, WNOHANG) == child_) exited_ = true;
  return exited_;
}

// Rows and columns count from 1 here, while Cursor keeps libvterm's count from 0: Cell(9, 63) is
// the place where Cursor gives row 8, column 62.
VTermScreenCell TerminalScreen::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

uint32_t TerminalScreen::Char(int row, int column) const {
  const uint32_t c = Cell(row, column).chars[0];
  return c == 0 ? ' ' : c;
}

std::string TerminalScreen::Text(int row, int column, int length) const {
  std::u32string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char32_t>(Char(row, c));
  return Utf8(text);
}

std::string TerminalScreen::Row(int row) const {
  int rows = 0, columns = 0;
  vterm_get_size(vt_, &rows, &columns);
  return Text(row, 1, columns);
}

std::string TerminalScreen::Screen() const {
  int rows = 0, columns = 0;
  vterm_get_size(vt_, &rows, &columns);
  std::string text;
  for (int row = 1; row <= rows; ++row) text += Row(row) + "\n";
  return text;
}

// Gives the palette index, or -1 for a default colour or an RGB value not among the first 16
// entries. Defaults are ruled out first because they carry a colour value as well.
int TerminalScreen::Index(VTermColor colour) const {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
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

std::pair<int, int> TerminalScreen::Colours(int row, int column) const {
  const VTermScreenCell cell = Cell(row, column);
  return {Index(cell.fg), Index(cell.bg)};
}

VTermPos TerminalScreen::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos;
}

termios TerminalScreen::InputModes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

int TerminalScreen::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<TerminalScreen*>(user);
  // Stays set after the program leaves the alternate screen, whereas the cursor flag follows the
  // latest change.
  if (prop == VTERM_PROP_ALTSCREEN && value->boolean) self->alternate_screen_used_ = true;
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
  return 1;
}

int TerminalScreen::OnBell(void* user) {
  ++static_cast<TerminalScreen*>(user)->bells_;
  return 1;
}

// Keeps each line pushed off the top as text without its trailing blanks; Resize empties the list
// and the count.
int TerminalScreen::OnScrolledOff(int columns, const VTermScreenCell* cells, void* user) {
  TerminalScreen& term = *static_cast<TerminalScreen*>(user);
  ++term.lines_scrolled_off_;
  std::u32string text;
  for (int c = 0; c < columns; ++c) text += cells[c].chars[0] == 0 ? U' ' : cells[c].chars[0];
  while (!text.empty() && text.back() == U' ') text.pop_back();
  term.scrolled_off_.push_back(Utf8(text));
  return 1;
}

}  // namespace rolstat
