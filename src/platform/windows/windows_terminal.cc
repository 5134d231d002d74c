#include "platform/windows/windows_terminal.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/common/cp437.h"
#include "platform/windows/windows_terminal_restore.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// The PC's blink bit, which a console attribute cannot carry (its 0x80 is a
// bright background).
constexpr uint8_t kBlink = 16;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A line outside the screen: UTF-16 to a console, the UTF-8 bytes elsewhere.
// A failure loses only the line.
void WriteLineTo(HANDLE handle, const std::string& utf8) {
  if (utf8.empty() || handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (IsConsole(handle)) {
    const std::wstring wide = WideOfUtf8(utf8);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}

bool SameSize(const TerminalSize& a, const TerminalSize& b) {
  return a.rows == b.rows && a.columns == b.columns;
}

// The frame clock: the tick count, which costs no more than a memory read.
std::chrono::nanoseconds FrameClock() { return std::chrono::milliseconds(GetTickCount64()); }

// Whether the console takes VT sequences. Some consoles accept the mode but
// take none (Wine's keeps a sequence's characters in its cells and moves its
// cursor past them), so a harmless one is written at the start of the
// cursor's row: a console that takes it leaves the cursor there. The cells
// and the cursor are put back as they were.
bool TakesVtSequences(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (!GetConsoleScreenBufferInfo(output, &before) || before.dwSize.X < 8) return false;
  const COORD start{0, before.dwCursorPosition.Y};
  CHAR_INFO cells[8];
  const COORD size{8, 1};
  SMALL_RECT region{0, start.Y, 7, start.Y};
  const bool saved = ReadConsoleOutputW(output, cells, size, COORD{0, 0}, &region) != 0;
  SetConsoleCursorPosition(output, start);
  static constexpr wchar_t kReset[] = L"\x1b[0m";
  DWORD written = 0;
  WriteConsoleW(output, kReset, 4, &written, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO after{};
  const bool takes = GetConsoleScreenBufferInfo(output, &after) &&
                     after.dwCursorPosition.X == start.X && after.dwCursorPosition.Y == start.Y;
  if (!takes && saved) {
    region = SMALL_RECT{0, start.Y, 7, start.Y};
    WriteConsoleOutputW(output, cells, size, COORD{0, 0}, &region);
  }
  SetConsoleCursorPosition(output, before.dwCursorPosition);
  return takes;
}

}  // namespace

WindowsTerminal::WindowsTerminal(void* output, bool colour, void* errors, bool keys_from_console)
    : output_(output), colour_(colour), errors_(errors) {
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (output_ == nullptr || output_ == INVALID_HANDLE_VALUE || !GetConsoleMode(output_, &mode) ||
      !GetConsoleScreenBufferInfo(output_, &info)) {
    if (keys_from_console) {
      question_ = IsConsole(errors_) ? errors_ : nullptr;
      if (question_ == nullptr) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
          question_ = console;
          question_owned_ = true;
        }
      }
    }
    return;
  }
  console_ = true;
  attributes_ = info.wAttributes;
  RememberConsoleOutput(output_, mode, info.wAttributes);
  InstallConsoleControlHandler();
  // VT sequences only for the blinking cells: no line wrap, so that a cell in
  // the last column never moves the cursor on.
  const DWORD vt_mode = (mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &
                        ~ENABLE_WRAP_AT_EOL_OUTPUT;
  vt_ = SetConsoleMode(output_, vt_mode) && TakesVtSequences(output_);
  if (!vt_) SetConsoleMode(output_, mode);
}

WindowsTerminal::~WindowsTerminal() {
  // Leaving without Finish (an exception on its way out): tidy up anyway.
  if (console_ && !finished_) WithConsole([] { RestoreConsole(); });
  if (question_owned_) CloseHandle(question_);
}

void WindowsTerminal::Update(const Screen& screen, bool urgent) {
  if (!console_ || finished_) return;
  if (drawn_ && screen.generation == shown_.generation) return;
  const bool forced = urgent || !drawn_;
  if (!pacer_.Looks(forced) || !pacer_.Take(FrameClock(), forced)) return;
  Draw(screen);
}

bool WindowsTerminal::FrameDue() { return console_ && !finished_ && pacer_.Due(FrameClock()); }

void WindowsTerminal::RedrawIfResized() {
  if (!console_ || finished_ || !drawn_) return;
  Window now;
  if (!QueryWindow(now) || SameSize(now.size, window_.size)) return;
  drawn_ = false;
  Draw(shown_);
}

void WindowsTerminal::AwaitEntry(std::string_view question, std::string_view typed) {
  if (question_ != nullptr && !finished_)
    WriteLineTo(question_, plain_question_.Show(question, typed));
}

void WindowsTerminal::EndEntry() {
  if (question_ != nullptr) WriteLineTo(question_, plain_question_.End());
}

void WindowsTerminal::AwaitCountdown(std::string_view reason, int seconds) {
  if (console_ || finished_) return;
  // The reason goes to standard error now, whatever the keys come from; that
  // a key ends the wait only where one can be typed.
  if (question_ != nullptr) WriteLineTo(question_, CountdownLines(reason, seconds));
  if (question_ != errors_) WriteLineTo(errors_, StopLine(reason));
  reason_said_ = true;
}

void WindowsTerminal::Finish(const Screen& screen, std::string_view stop_reason) {
  if (finished_) return;
  EndEntry();
  finished_ = true;
  std::string lines;
  if (!console_) {
    WriteText(ScreenText(screen));
  } else {
    if (!drawn_ || screen.generation != shown_.generation) Draw(screen);
    WithConsole([] { RestoreConsole(); });
    if (drawn_) lines = SmallTerminalLine(window_.size);
  }
  // Why the run stopped, where the screen did not show it whole.
  if (!stop_reason.empty() && (!console_ || !lines.empty()) && !reason_said_)
    lines += StopLine(stop_reason);
  WriteLineTo(errors_, lines);
}

bool WindowsTerminal::QueryWindow(Window& window) const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return false;
  window.left = info.srWindow.Left;
  window.top = info.srWindow.Top;
  window.rows_in_window = info.srWindow.Bottom - info.srWindow.Top + 1;
  window.size.rows = std::min<int>(window.rows_in_window, kScreenRows);
  window.size.columns = std::min<int>(info.srWindow.Right - info.srWindow.Left + 1, kScreenColumns);
  return true;
}

void WindowsTerminal::KeepEarlierLines() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  // The rows from the window's top to the cursor's, that one only when
  // something stands before the cursor on it.
  const COORD cursor = info.dwCursorPosition;
  const int rows = cursor.Y - info.srWindow.Top + (cursor.X > 0 ? 1 : 0);
  if (rows <= 0 || cursor.Y > info.srWindow.Bottom) return;
  // As many line feeds at the window's last row: the console moves its
  // window down the buffer, or scrolls the buffer at its end, as for any
  // output, so that those rows stand above the window.
  SetConsoleCursorPosition(output_, COORD{info.srWindow.Left, info.srWindow.Bottom});
  const std::wstring feeds(static_cast<size_t>(rows), L'\n');
  DWORD written = 0;
  WriteConsoleW(output_, feeds.data(), static_cast<DWORD>(feeds.size()), &written, nullptr);
}

void WindowsTerminal::Draw(const Screen& screen) {
  if (!kept_) {
    kept_ = true;
    WithConsole([&] { KeepEarlierLines(); });
  }
  // A window that changed size is drawn anew, from its new corner.
  Window now;
  if (QueryWindow(now) && !(drawn_ && SameSize(now.size, window_.size))) {
    window_ = now;
    drawn_ = false;
  }
  WithConsole([&] {
    if (!drawn_) Clear();
    for (int r = 0; r < window_.size.rows; ++r) {
      int first = 0;
      int last = window_.size.columns - 1;
      if (drawn_) {
        const auto& before = shown_.cells[r];
        const auto& after = screen.cells[r];
        while (first <= last && after[first] == before[first]) ++first;
        while (last >= first && after[last] == before[last]) --last;
      }
      if (first > last) continue;
      WriteCells(screen, r, first, last);
      if (vt_) WriteBlinkingCells(screen, r, first, last);
    }
    PlaceCursor(screen);
  });
  if (!drawn_) {
    // When the console is given back, the cursor goes to the start of the
    // row below the frame where the window has one, else of row 24, where
    // the end of every run puts it.
    const int row =
        window_.rows_in_window > kScreenRows ? kScreenRows + 1 : std::min(24, window_.size.rows);
    RememberStopCursor(window_.left, static_cast<int16_t>(window_.top + row - 1));
  }
  shown_ = screen;
  drawn_ = true;
}

void WindowsTerminal::Clear() {
  // The whole window in the colours it had, as a terminal clears its screen.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  const DWORD width = static_cast<DWORD>(info.srWindow.Right - info.srWindow.Left + 1);
  for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
    DWORD done = 0;
    const COORD at{info.srWindow.Left, row};
    FillConsoleOutputCharacterW(output_, L' ', width, at, &done);
    FillConsoleOutputAttribute(output_, attributes_, width, at, &done);
  }
}

void WindowsTerminal::WriteCells(const Screen& screen, int row, int first, int last) {
  std::vector<CHAR_INFO> cells;
  for (int c = first; c <= last; ++c) {
    const Cell& cell = screen.cells[row][c];
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(Cp437GlyphUnit(cell.code));
    info.Attributes = AttributeOf(cell);
    cells.push_back(info);
  }
  const SHORT y = static_cast<SHORT>(window_.top + row);
  SMALL_RECT region{static_cast<SHORT>(window_.left + first), y,
                    static_cast<SHORT>(window_.left + last), y};
  WriteConsoleOutputW(output_, cells.data(), COORD{static_cast<SHORT>(cells.size()), 1},
                      COORD{0, 0}, &region);
}

void WindowsTerminal::WriteBlinkingCells(const Screen& screen, int row, int first, int last) {
  const auto& cells = screen.cells[row];
  for (int c = first; c <= last;) {
    if ((cells[c].foreground & kBlink) == 0) {
      ++c;
      continue;
    }
    // A run of cells in one blinking colour pair.
    const int start = c;
    std::string text = ColourSequence(cells[c].foreground, cells[c].background, colour_);
    while (c <= last && cells[c].foreground == cells[start].foreground &&
           cells[c].background == cells[start].background) {
      text += Cp437Glyph(cells[c].code);
      ++c;
    }
    text += "\x1b[0m";
    SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(window_.left + start),
                                            static_cast<SHORT>(window_.top + row)});
    const std::wstring wide = WideOfUtf8(text);
    DWORD written = 0;
    WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }
}

void WindowsTerminal::PlaceCursor(const Screen& screen) {
  if (window_.size.rows <= 0 || window_.size.columns <= 0) return;
  const COORD at{
      static_cast<SHORT>(window_.left + std::clamp(screen.column, 1, window_.size.columns) - 1),
      static_cast<SHORT>(window_.top + std::clamp(screen.row, 1, window_.size.rows) - 1)};
  SetConsoleCursorPosition(output_, at);
}

uint16_t WindowsTerminal::AttributeOf(const Cell& cell) const {
  // In colour the same bits as the PC's, blinking left out.
  if (colour_) return static_cast<WORD>((cell.foreground & 15) | (cell.background & 7) << 4);
  WORD foreground = attributes_ & 15;
  WORD background = (attributes_ >> 4) & 15;
  if ((cell.background & 7) != 0) std::swap(foreground, background);
  if (cell.foreground & 8) foreground |= FOREGROUND_INTENSITY;
  return static_cast<WORD>(foreground | background << 4);
}

void WindowsTerminal::WriteText(const std::string& bytes) {
  if (output_ == nullptr || output_ == INVALID_HANDLE_VALUE) return;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(output_, bytes.data() + done, size, &written, nullptr) || written == 0) return;
    done += written;
  }
}

}  // namespace rolstat
