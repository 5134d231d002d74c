// Runs rolstat itself on a board written into a scratch folder: in an 80 by
// 25 pseudo-terminal, its output decoded by libvterm as a terminal shows it,
// and with its output going to a pipe.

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
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board_date.h"
#include "board_writer.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDeadlineMs = 10000;
constexpr uint32_t kPlaceholder = 0x2219;  // code page 437 character 249
// Palette indices as the terminal numbers them.
constexpr int kBlack = 0, kBlue = 4, kGrey = 7, kBrightYellow = 11, kBrightCyan = 14, kWhite = 15;
const std::pair<int, int> kFinished{kBrightCyan, kBlue};  // the frame, banners, finished lines
const std::pair<int, int> kHighlight{kBrightYellow, kBlue};

// ESC "[2J" would clear a terminal and BEL ring it, if sent as they are.
constexpr const char* kBoardName = "Harbour\x1b[2J\x07" "Board";
constexpr const char32_t* kShownName = U"Harbour←[2J•Board";
constexpr int kNameColumn = 32;
constexpr const char32_t* kPrompt = U"Statistical report for which conference number: ";

// Characters of the Basic Multilingual Plane (all that the screen holds) as UTF-8.
std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points above U+10FFFF.
bool IsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    if (extra == 0 || lead > 0xf4 || i + extra >= bytes.size()) return false;
    uint32_t code = lead & (0x7f >> (extra + 1));
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = code << 6 | (next & 0x3f);
    }
    constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) return false;
    i += extra + 1;
  }
  return true;
}

// A row of the frame: the side bars, `text` from `column` on, and column 80
// blank; its first `columns` cells.
std::string Inside(int column, const std::u32string& text, int columns = 80) {
  std::u32string row = U"║" + std::u32string(77, U' ') + U"║ ";
  row.replace(static_cast<size_t>(column - 1), text.size(), text);
  return Utf8(row.substr(0, static_cast<size_t>(columns)));
}

std::string Rule(char32_t left, char32_t right, int columns = 80) {
  std::u32string row = left + std::u32string(77, U'═') + right + U" ";
  return Utf8(row.substr(0, static_cast<size_t>(columns)));
}

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Conferences 0 and 7 with a few messages, two users joined to 7.
board::Board TestBoard() {
  const int32_t day = board::DayNumberOf(1993, 3, 14);
  board::Board b;
  b.config = {.board_name = kBoardName, .user_path = "USERS\\", .max_conference = 20};
  b.conferences = {
      {.number = 0, .description = "Main Board", .message_path = "MSGS\\",
       .messages = {{.number = 1, .date = day}}},
      {.number = 7, .description = "Programming", .message_path = "MSGS\\",
       .messages = {{.number = 5, .date = day}, {.number = 6, .date = day + 1}}},
  };
  b.users.users = {{.name = "Adam Baker", .joined = {0, 7}, .last_read = {{7, 6}}},
                   {.name = "Carol Diaz", .joined = {7}}};
  return b;
}

// The board in a scratch folder, where rolstat is started.
class BoardFolder {
 public:
  BoardFolder() { board::WriteBoard(tree_.Root(), TestBoard()); }
  const std::string& Path() const { return tree_.Root(); }
  // A file of that name with something in it.
  bool Holds(const std::string& name) const {
    std::error_code ignored;
    const std::string path = tree_.Path(name);
    return std::filesystem::is_regular_file(path, ignored) &&
           std::filesystem::file_size(path, ignored) > 0;
  }

 private:
  HostTree tree_;
};

// Starts rolstat in `dir` with `arguments`, TERM set and NO_COLOR as asked;
// `wire` sets up the child's standard streams. -1 when ROLSTAT_BINARY is unset.
pid_t StartRolstat(const std::string& dir, const std::vector<std::string>& arguments,
                   bool no_colour, const std::function<void()>& wire) {
  const char* program = std::getenv("ROLSTAT_BINARY");
  if (program == nullptr) return -1;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!text.starts_with("TERM=") && !text.starts_with("NO_COLOR=")) environment.push_back(text);
  }
  environment.push_back("TERM=xterm-256color");
  if (no_colour) environment.push_back("NO_COLOR=1");
  // Everything the child needs is made before the fork.
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    wire();
    if (chdir(dir.c_str()) == 0) execve(program, argv.data(), envp.data());
    _exit(127);
  }
  return child;
}

class RolstatInTerminal {
 public:
  RolstatInTerminal(const std::string& dir, const std::vector<std::string>& arguments,
                    bool no_colour = false) {
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    child_ = StartRolstat(dir, arguments, no_colour, [this] {
      close(master_);
      login_tty(dup(slave_));
    });
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
  }

  ~RolstatInTerminal() {
    if (child_ > 0 && !exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (vt_ != nullptr) vterm_free(vt_);
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  bool started() const { return child_ > 0 && vt_ != nullptr; }

  // Feeds the program's output to libvterm until `done` holds or the
  // deadline passes, then takes the rest of that output (a frame may come in
  // several reads); true when `done` held.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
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
    Show(std::string(buffer, static_cast<size_t>(n)));
    return static_cast<size_t>(n);
  }

  // Output that reaches the terminal from elsewhere (the shell, afterwards).
  void Show(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void Resize(int rows, int columns) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    vterm_set_size(vt_, rows, columns);
    // Forget what was shown (libvterm's own resize may push rows off the top),
    // so that only a redraw can fill the screen again.
    vterm_screen_reset(screen_, 1);
    lines_scrolled_off_ = 0;
  }

  // Waits for the program to end, reading its last output; its wait status.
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
  uint32_t Char(int row, int column) const {
    const uint32_t c = Cell(row, column).chars[0];
    return c == 0 ? ' ' : c;
  }
  // `length` cells from `column` on, as UTF-8.
  std::string Text(int row, int column, int length) const {
    std::u32string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char32_t>(Char(row, c));
    return Utf8(text);
  }
  std::string Row(int row) const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    return Text(row, 1, columns);
  }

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

  bool alternate_screen_used() const { return alternate_screen_used_; }
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  int lines_scrolled_off() const { return lines_scrolled_off_; }

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<RolstatInTerminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN && value->boolean) self->alternate_screen_used_ = true;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
    return 1;
  }
  static int OnBell(void* user) {
    ++static_cast<RolstatInTerminal*>(user)->bells_;
    return 1;
  }
  static int OnScrolledOff(int, const VTermScreenCell*, void* user) {
    ++static_cast<RolstatInTerminal*>(user)->lines_scrolled_off_;
    return 1;
  }
  static constexpr VTermScreenCallbacks kCallbacks{.damage = nullptr,
                                                   .moverect = nullptr,
                                                   .movecursor = nullptr,
                                                   .settermprop = OnTermProp,
                                                   .bell = OnBell,
                                                   .resize = nullptr,
                                                   .sb_pushline = OnScrolledOff,
                                                   .sb_popline = nullptr};

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool exited_ = false;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool alternate_screen_used_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
  int lines_scrolled_off_ = 0;
};

bool Canonical(const termios& modes) {
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
}

bool EntryFieldShown(const RolstatInTerminal& term) {
  return term.Char(9, 63) == kPlaceholder && term.Char(9, 65) == kPlaceholder;
}

TEST(TerminalEndToEnd, TypedConferenceRunsToTheReportOnTheNormalScreen) {
  BoardFolder board;
  RolstatInTerminal term(board.Path(), {});
  ASSERT_TRUE(term.started()) << "ROLSTAT_BINARY names the program";
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); })) << "the entry field appears";
  EXPECT_EQ(term.Text(9, 15, 51), Utf8(kPrompt + std::u32string(3, kPlaceholder)));
  EXPECT_EQ(term.Colours(9, 15), kHighlight);
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input while the field waits";
  EXPECT_TRUE(term.InputModes().c_lflag & ISIG) << "Ctrl+C still a signal";

  term.Type("0");
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '0'; }));
  term.Type("\x1b[2~");  // Insert: a whole sequence, and no digit
  // Ctrl+Left and Alt+Del: keys of their own, which the field ignores.
  term.Type("\x1b[1;5D\x1b[3;3~");
  term.Type("7");
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == '7'; }));
  EXPECT_EQ(term.Char(9, 65), kPlaceholder);
  term.Type("\x7f");  // Backspace
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == kPlaceholder; }));
  term.Type("7\r");

  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));

  // The final screen: frame, banners, the board name with its control bytes
  // as glyphs, the finished steps and the closing message.
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(2), Inside(11, U" ROLSTAT version 0.50 beta, for Wildcat 3.x BBS data files "));
  EXPECT_EQ(term.Row(3), Inside(21, U" Conference usage statistics utility  "));
  EXPECT_EQ(term.Row(4), Inside(34, U" by Tamsworth"));
  EXPECT_EQ(term.Row(5), Rule(U'╠', U'╣'));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  for (const int row : {7, 8, 10, 12, 24}) EXPECT_EQ(term.Row(row), Inside(1, U"")) << row;
  EXPECT_EQ(term.Row(9), Inside(15, kPrompt + std::u32string(U"007")));
  EXPECT_EQ(term.Row(11), Inside(26, U"Reading Conference Data: 007"));
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.bells(), 0) << "nothing rang the bell";
  EXPECT_EQ(term.lines_scrolled_off(), 0);

  // Colours: light cyan on blue for the frame and finished lines, yellow on
  // blue for the board name and the closing message.
  EXPECT_EQ(term.Colours(1, 1), kFinished);
  EXPECT_EQ(term.Colours(25, 79), kFinished);
  EXPECT_EQ(term.Colours(2, 12), kFinished) << "banner";
  EXPECT_EQ(term.Colours(6, kNameColumn), kHighlight);
  EXPECT_EQ(term.Colours(6, kNameColumn + 16), kHighlight);
  EXPECT_EQ(term.Colours(6, kNameColumn + 17), kFinished);
  EXPECT_EQ(term.Colours(9, 15), kFinished) << "prompt with the chosen conference";
  EXPECT_EQ(term.Colours(9, 65), kFinished);
  EXPECT_EQ(term.Colours(11, 26), kFinished);
  EXPECT_EQ(term.Colours(20, 22), kHighlight);
  const std::string user_scan = term.Row(17);
  EXPECT_NE(user_scan.find("Reading User Selections:"), std::string::npos) << user_scan;
  EXPECT_EQ(term.Colours(17, 40), kFinished);

  // Handed back on the normal screen: cursor on row 24, column 1, visible,
  // input modes restored; the shell's next output lands there, in its own
  // colours, and wraps, with the frame above it still in place.
  EXPECT_FALSE(term.alternate_screen_used());
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(Canonical(term.InputModes())) << "terminal modes given back";
  term.Show(std::string(82, 'x'));
  EXPECT_EQ(term.Char(24, 80), static_cast<uint32_t>('x'));
  EXPECT_EQ(term.Char(25, 2), static_cast<uint32_t>('x')) << "autowrap is on again";
  EXPECT_EQ(term.Char(25, 3), 0x2550u);
  const VTermScreenCell prompt = term.Cell(24, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&prompt.fg) && VTERM_COLOR_IS_DEFAULT_BG(&prompt.bg))
      << "colours reset";
  EXPECT_EQ(term.Row(23), Inside(1, U""));
}

TEST(TerminalEndToEnd, NoColorShowsTheMonochromeColours) {
  BoardFolder board;
  RolstatInTerminal term(board.Path(), {}, true);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  EXPECT_EQ(term.Colours(1, 1), std::make_pair(kGrey, kBlack));
  EXPECT_EQ(term.Colours(6, kNameColumn), std::make_pair(kWhite, kBlack));
  term.Type("\x1b");  // Esc alone: an empty number, conference 0
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF000.RPT, is complete"));
  EXPECT_EQ(term.Colours(20, 22), std::make_pair(kWhite, kBlack));
  EXPECT_EQ(term.Colours(11, 26), std::make_pair(kGrey, kBlack));
  EXPECT_TRUE(board.Holds("CONF000.RPT"));
}

TEST(TerminalEndToEnd, AResizedTerminalIsRedrawnWithWhatFits) {
  BoardFolder board;
  RolstatInTerminal term(board.Path(), {});
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));

  term.Resize(20, 70);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(1, 1) == 0x2554u && EntryFieldShown(term); }))
      << "redrawn while the field waits";
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗', 70)) << "clipped, not wrapped";
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName, 70));
  EXPECT_EQ(term.Row(20), Inside(1, U"", 70));
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 62);
  EXPECT_EQ(term.lines_scrolled_off(), 0);

  term.Resize(25, 80);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(25, 79) == 0x255du; }));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  term.Type("7");
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '7'; })) << "the field still works";
}

TEST(TerminalEndToEnd, CtrlCAtTheEntryFieldGivesTheTerminalBack) {
  BoardFolder board;
  RolstatInTerminal term(board.Path(), {});
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_FALSE(Canonical(term.InputModes()));
  term.Type("\x03");
  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗')) << "the screen stays";
}

// Output to a pipe: the final screen once, as plain text.
TEST(PipeEndToEnd, OutputIsTheFinalScreenAsTwentyFiveLinesOfText) {
  BoardFolder board;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = StartRolstat(board.Path(), {"7"}, false, [&] {
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
  });
  close(out[1]);
  ASSERT_GT(child, 0) << "ROLSTAT_BINARY names the program";
  std::string output;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
  bool ended = false;
  while (!ended && Clock::now() < deadline) {
    pollfd entry{out[0], POLLIN, 0};
    if (poll(&entry, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<size_t>(n));
    ended = n <= 0;
  }
  close(out[0]);
  if (!ended) kill(child, SIGKILL);
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));

  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  EXPECT_EQ(output.find('\x07'), std::string::npos);
  EXPECT_TRUE(IsUtf8(output));
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.back(), '\n');
  std::vector<std::string> lines;
  for (size_t start = 0; start < output.size();) {
    const size_t end = output.find('\n', start);
    lines.push_back(output.substr(start, end - start));
    start = end == std::string::npos ? output.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 25u) << output;
  for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << line;
  EXPECT_EQ(lines[0], WithoutTrailingBlanks(Rule(U'╔', U'╗')));
  EXPECT_EQ(lines[1], WithoutTrailingBlanks(
                          Inside(11, U" ROLSTAT version 0.50 beta, for Wildcat 3.x BBS data files ")));
  EXPECT_EQ(lines[5], WithoutTrailingBlanks(Inside(kNameColumn, kShownName)));
  EXPECT_EQ(lines[8], WithoutTrailingBlanks(Inside(15, kPrompt + std::u32string(U"007"))));
  EXPECT_EQ(lines[19], WithoutTrailingBlanks(Inside(22, U"Output file: CONF007.RPT, is complete")));
  EXPECT_EQ(lines[23], WithoutTrailingBlanks(Inside(1, U"")));
  EXPECT_EQ(lines[24], WithoutTrailingBlanks(Rule(U'╚', U'╝')));
}

}  // namespace
}  // namespace rolstat
