#pragma once
// The video memory on a POSIX terminal (standard output), on its normal
// screen so that the last frame stays visible after the run. Off a terminal
// nothing but the final screen as plain text is written.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/frame_composer.h"
#include "platform/frame_pacer.h"
#include "platform/terminal.h"

namespace rolstat {

struct TerminalOptions {
  bool interactive = false;  // a terminal that takes control sequences
  bool colour = true;        // false when NO_COLOR asks for none
};

// Interactive when `fd` is a terminal and TERM is set and not "dumb";
// colour unless NO_COLOR is set and not empty.
TerminalOptions DetectTerminalOptions(int fd);

class PosixTerminal : public Terminal {
 public:
  PosixTerminal(int fd, TerminalOptions options);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  uint16_t DisplayFlags() override;
  void Update(const Screen& screen, bool urgent) override;
  bool FrameDue() override;
  void Finish(const Screen& screen) override;

  // Redraws the last frame in full after the terminal was resized; called
  // while waiting for a key, when no Update comes.
  void RedrawIfResized();

  bool interactive() const { return options_.interactive; }

 private:
  void Draw(const Screen& screen);
  void Send(const std::string& bytes);
  TerminalSize QuerySize() const;

  int fd_;
  TerminalOptions options_;
  TerminalSize size_;
  Screen shown_;
  bool drawn_ = false;       // shown_ is on the terminal
  bool finished_ = false;
  bool broken_ = false;      // a write failed: the terminal is gone
  FramePacer pacer_;  // on FrameClock()
};

}  // namespace rolstat
