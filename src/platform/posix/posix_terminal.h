#pragma once
// The video memory on a POSIX terminal (standard output), on its normal
// screen so that the last frame stays visible after the run. Off a terminal
// nothing but the final screen as plain text is written. While the job runs
// in the background the terminal is the shell's: nothing is drawn until the
// job is brought back, and then the whole screen. Once the run is ending
// (the countdown, the final screen), a terminal that takes nothing (its
// output suspended) holds it up only briefly: the process ends all the same.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/frame_composer.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/plain_lines.h"
#include "platform/terminal.h"

namespace rolstat {

struct TerminalOptions {
  bool interactive = false;  // a terminal that takes control sequences
  bool colour = true;        // false when NO_COLOR asks for none
};

// Interactive when `fd` is a terminal and TERM is set and not "dumb";
// colour unless NO_COLOR is set and not empty.
TerminalOptions DetectTerminalOptions(int fd);

// Where the entry field's question goes when the screen on `output_fd` is
// not live (`options`) but the keys come from the terminal on `input_fd`:
// standard error when it is a terminal, else that input terminal; -1 when
// no such line is wanted.
int PlainQuestionFd(TerminalOptions options, int input_fd, int errors_fd);

class PosixTerminal : public Terminal {
 public:
  // `errors_fd` takes the lines for standard error, `question_fd` the entry
  // field's plain question (see PlainQuestionFd); -1: none.
  PosixTerminal(int fd, TerminalOptions options, int errors_fd = -1, int question_fd = -1);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  bool ShowsColour() override { return options_.colour; }
  void Update(const Screen& screen, bool urgent) override;
  bool FrameDue() override;
  void AwaitEntry(std::string_view question, std::string_view typed) override;
  void EndEntry() override;
  void AwaitCountdown(std::string_view reason, int seconds) override;
  void Finish(const Screen& screen, std::string_view stop_reason) override;

  // Redraws the last frame in full after the terminal was resized or the
  // process continued after a stop (the plain question: its line anew, once
  // continued in the foreground); called when the wait for a key wakes on a
  // signal (AwaitInput), as no Update comes meanwhile.
  void RedrawIfAsked();

  bool interactive() const { return options_.interactive; }

 private:
  void Draw(const Screen& screen);
  // Holds `screen` back for the frame drawn once the terminal is the
  // process's again.
  void Keep(const Screen& screen);
  // The whole screen is to be drawn anew, at the terminal's size now.
  void Renew();
  void Send(std::string_view bytes);
  void AskAgainIfResumed();
  TerminalSize QuerySize() const;

  int fd_;
  TerminalOptions options_;
  int errors_fd_;
  int question_fd_;
  PlainQuestion question_;
  TerminalSize size_;
  Screen shown_;        // the last screen drawn, or held back while away_
  bool kept_ = false;   // shown_ holds a screen
  bool drawn_ = false;  // shown_ is on the terminal
  bool away_ = false;   // the terminal is another job's: nothing is drawn
  bool finished_ = false;
  bool errors_on_terminal_;
  bool reason_said_ = false;  // on standard error, before Finish
  bool broken_ = false;       // a write failed: the terminal is gone, or stalled at the end
  // From the countdown on: writes to a terminal take a bounded time.
  bool ending_ = false;
  FramePacer pacer_;  // on FrameClock()
};

}  // namespace rolstat
