#pragma once
// The video memory in a Windows console (standard output): the cells are
// written with WriteConsoleOutputW into the console's visible window, from
// its top left corner, clipped to it when it is smaller than 80 x 25; the
// cursor is the console's own. Before the first frame the window's earlier
// lines are moved up into the console's buffer, not cleared away. Colours
// are console attributes, whose palette is the PC's. Blinking cells are
// written once more with VT sequences where the console takes them (Windows
// 10 and later), so they blink as on a terminal; elsewhere they show steady.
// Off a console nothing but the final screen as plain UTF-8 text is written.

#include <cstdint>
#include <string>

#include "platform/common/frame_composer.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/plain_lines.h"
#include "platform/terminal.h"

namespace rolstat {

class WindowsTerminal : public Terminal {
 public:
  // `output` is the Win32 handle of standard output; it is a console when
  // the console answers on it. `colour` is false when NO_COLOR asks for none:
  // the cells then take the console's own colours, made intense for a bright
  // foreground and swapped for a background other than black. `errors` (standard
  // error) takes the lines for it. `keys_from_console`: standard input is a
  // console, so that off a console the entry field's question goes out as a
  // line of its own, on standard error when that is a console, else on the
  // console itself.
  WindowsTerminal(void* output, bool colour, void* errors = nullptr,
                  bool keys_from_console = false);
  ~WindowsTerminal() override;
  WindowsTerminal(const WindowsTerminal&) = delete;
  WindowsTerminal& operator=(const WindowsTerminal&) = delete;

  bool ShowsColour() override { return colour_; }
  void Update(const Screen& screen, bool urgent) override;
  bool FrameDue() override;
  void AwaitEntry(std::string_view question, std::string_view typed) override;
  void EndEntry() override;
  void AwaitCountdown(std::string_view reason, int seconds) override;
  void Finish(const Screen& screen, std::string_view stop_reason) override;

  // Redraws the last frame in full after the console window changed size;
  // called while waiting for a key, when no Update comes.
  void RedrawIfResized();

  bool console() const { return console_; }

 private:
  // The visible window: its top left corner and its size.
  struct Window {
    int16_t left = 0;
    int16_t top = 0;
    TerminalSize size;       // clipped to the screen's 80 x 25
    int rows_in_window = 0;  // not clipped
  };
  bool QueryWindow(Window& window) const;
  // Moves the rows of the window that hold earlier output up into the
  // console's buffer, as a terminal's clear keeps them in its scrollback.
  void KeepEarlierLines();
  // Brings the console up to `screen`; in full when nothing is known of it.
  void Draw(const Screen& screen);
  void Clear();
  void WriteCells(const Screen& screen, int row, int first, int last);
  void WriteBlinkingCells(const Screen& screen, int row, int first, int last);
  void PlaceCursor(const Screen& screen);
  void WriteText(const std::string& bytes);
  // The console attribute of a cell.
  uint16_t AttributeOf(const Cell& cell) const;

  void* output_;
  bool colour_;
  void* errors_;
  void* question_ = nullptr;     // where the plain question goes; none: nowhere
  bool question_owned_ = false;  // opened here, closed at the end
  PlainQuestion plain_question_;
  bool console_ = false;
  bool vt_ = false;          // the console takes VT sequences: blinking shows
  uint16_t attributes_ = 7;  // the colours it had, for clearing
  Window window_;            // where the screen is drawn
  Screen shown_;
  bool drawn_ = false;  // shown_ is in the console
  bool kept_ = false;   // the earlier lines were moved up, before the first frame
  bool finished_ = false;
  bool reason_said_ = false;  // on standard error, before Finish
  FramePacer pacer_;          // on the system's tick count
};

}  // namespace rolstat
