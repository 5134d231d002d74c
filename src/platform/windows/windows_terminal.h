#pragma once
// The video memory in a Windows console (standard output): the cells are
// written with WriteConsoleOutputW into the console's visible window, from
// its top left corner, clipped to it when it is smaller than 80 x 25; the
// cursor is the console's own. Colours are console attributes, whose
// palette is the PC's. Blinking cells are written once more with VT
// sequences where the console takes them (Windows 10 and later), so they
// blink as on a terminal; elsewhere they show steady. Off a console nothing
// but the final screen as plain UTF-8 text is written.

#include <cstdint>
#include <string>

#include "platform/frame_composer.h"
#include "platform/frame_pacer.h"
#include "platform/terminal.h"

namespace rolstat {

class WindowsTerminal : public Terminal {
 public:
  // `output` is the Win32 handle of standard output; it is a console when
  // the console answers on it. `colour` is false when NO_COLOR asks for none.
  WindowsTerminal(void* output, bool colour);
  ~WindowsTerminal() override;
  WindowsTerminal(const WindowsTerminal&) = delete;
  WindowsTerminal& operator=(const WindowsTerminal&) = delete;

  uint16_t DisplayFlags() override;
  void Update(const Screen& screen, bool urgent) override;
  bool FrameDue() override;
  void Finish(const Screen& screen) override;

  // Redraws the last frame in full after the console window changed size;
  // called while waiting for a key, when no Update comes.
  void RedrawIfResized();

  bool console() const { return console_; }

 private:
  // The visible window: its top left corner and its size.
  struct Window {
    int16_t left = 0;
    int16_t top = 0;
    TerminalSize size;
  };
  bool QueryWindow(Window& window) const;
  // Brings the console up to `screen`; in full when nothing is known of it.
  void Draw(const Screen& screen);
  void Clear();
  void WriteCells(const Screen& screen, int row, int first, int last);
  void WriteBlinkingCells(const Screen& screen, int row, int first, int last);
  void PlaceCursor(const Screen& screen);
  void WriteText(const std::string& bytes);

  void* output_;
  bool colour_;
  bool console_ = false;
  bool vt_ = false;          // the console takes VT sequences: blinking shows
  uint16_t attributes_ = 7;  // the colours it had, for clearing
  Window window_;            // where the screen is drawn
  Screen shown_;
  bool drawn_ = false;       // shown_ is in the console
  bool finished_ = false;
  FramePacer pacer_;         // on the system's tick count
};

}  // namespace rolstat
