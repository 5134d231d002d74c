#include "platform/posix/posix_terminal.h"

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix/posix_terminal_restore.h"
#include "platform/posix/posix_write_all.h"

namespace rolstat {
namespace {

// The clock that paces frames. A scan changes the screen with every active
// message, and each change asks for the time: the coarse clock answers from
// memory, where a precise one may cost a slow hardware read or even a system
// call on a virtual machine. Its tick of a few milliseconds only moves single
// frames, as frames keep to a fixed beat (see FramePacer).
std::chrono::nanoseconds FrameClock() {
#ifdef CLOCK_MONOTONIC_COARSE
  constexpr clockid_t kClock = CLOCK_MONOTONIC_COARSE;
#else
  constexpr clockid_t kClock = CLOCK_MONOTONIC;
#endif
  timespec now{};
  clock_gettime(kClock, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// How long a terminal may take nothing once the run is ending (the
// countdown, the final screen): one whose output is suspended never takes
// anything, and the process must still end. What has not gone out by then
// is given up, and nothing more is written there. A slow line, which takes
// bytes all the while, gets everything.
constexpr int kEndingStallMs = 3000;

// Writes `bytes` to `fd`, given up on a stall when `bounded`.
bool Put(int fd, std::string_view bytes, bool bounded) {
  return bounded ? WriteAllUnlessStalled(fd, bytes, kEndingStallMs) : WriteAll(fd, bytes);
}

// Text for a descriptor that is not the screen's; a failure loses only it.
// Lines for standard error go out from the background too, as any
// program's, and never stop the process there.
void WriteLine(int fd, const std::string& bytes, bool bounded) {
  if (fd < 0 || bytes.empty()) return;
  const TerminalHold hold(fd);
  Put(fd, bytes, bounded);
}

// The plain question's text: like the screen, not written while the
// terminal is another job's.
void WriteQuestion(int fd, const std::string& bytes) {
  if (bytes.empty()) return;
  const TerminalHold hold(fd);
  if (hold.ours()) WriteAll(fd, bytes);
}

// Where the cursor goes when the terminal is given back: column 1 of the row
// below the frame where the terminal has one, else of row 24, the last row
// inside it.
bool TallerThanTheScreen(TerminalSize size) { return size.rows > kScreenRows; }

std::string_view CursorOnGivingBack(TerminalSize size) {
  return TallerThanTheScreen(size) ? kCursorBelowFrame : kCursorToStopRow;
}

}  // namespace

int PlainQuestionFd(TerminalOptions options, int input_fd, int errors_fd) {
  if (options.interactive || isatty(input_fd) != 1) return -1;
  return isatty(errors_fd) == 1 ? errors_fd : input_fd;
}

TerminalOptions DetectTerminalOptions(int fd) {
  TerminalOptions options;
  const char* term = std::getenv("TERM");
  options.interactive =
      isatty(fd) == 1 && term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  const char* no_colour = std::getenv("NO_COLOR");
  options.colour = no_colour == nullptr || *no_colour == '\0';
  return options;
}

PosixTerminal::PosixTerminal(int fd, TerminalOptions options, int errors_fd, int question_fd)
    : fd_(fd),
      options_(options),
      errors_fd_(errors_fd),
      question_fd_(question_fd),
      errors_on_terminal_(errors_fd >= 0 && isatty(errors_fd) == 1) {
  if (options_.interactive) size_ = QuerySize();
}

PosixTerminal::~PosixTerminal() {
  // Leaving without Finish (an exception on its way out): tidy up anyway.
  ending_ = true;
  if (options_.interactive && !finished_) {
    const TerminalHold hold(fd_);
    if (drawn_ && hold.ours()) {
      Send(kTerminalReset);
      Send(CursorOnGivingBack(size_));
    }
    ForgetOutputInUse();
  }
  RestoreInputModes();
}

void PosixTerminal::Update(const Screen& screen, bool urgent) {
  if (!options_.interactive || finished_) return;
  if (TakeRedraw()) Renew();
  if (away_) {
    Keep(screen);
    return;
  }
  if (drawn_ && screen.generation == shown_.generation) return;
  // The clock is read only when there is something to show, and then not
  // on every call (FramePacer::Looks).
  const bool forced = urgent || !drawn_;
  if (!pacer_.Looks(forced) || !pacer_.Take(FrameClock(), forced)) return;
  Draw(screen);
}

bool PosixTerminal::FrameDue() {
  if (!options_.interactive || finished_) return false;
  // In the background a frame is due only once the job is brought back:
  // the whole screen then.
  if (away_) {
    if (!TakeRedraw()) return false;
    Renew();
    return true;
  }
  return pacer_.Due(FrameClock());
}

void PosixTerminal::RedrawIfAsked() {
  if (finished_) return;
  if (!options_.interactive) {
    AskAgainIfResumed();
    return;
  }
  if (!kept_ || !TakeRedraw()) return;
  Renew();
  Draw(shown_);
}

void PosixTerminal::Renew() {
  size_ = QuerySize();
  drawn_ = false;
  away_ = false;
}

void PosixTerminal::Keep(const Screen& screen) {
  if (!kept_ || screen.generation != shown_.generation) shown_ = screen;
  kept_ = true;
}

void PosixTerminal::Draw(const Screen& screen) {
  // Held until the frame is out, so that a Ctrl+Z that comes meanwhile
  // finds the output in use and tidies it up.
  const TerminalHold hold(fd_);
  if (!hold.ours()) {
    away_ = true;
    drawn_ = false;
    Keep(screen);
    return;
  }
  Send(ComposeFrame(screen, drawn_ ? &shown_ : nullptr, size_, options_.colour));
  shown_ = screen;
  kept_ = true;
  if (!drawn_) RememberOutputInUse(fd_, TallerThanTheScreen(size_));
  drawn_ = true;
}

void PosixTerminal::AwaitEntry(std::string_view question, std::string_view typed) {
  if (question_fd_ >= 0 && !finished_) WriteQuestion(question_fd_, question_.Show(question, typed));
}

void PosixTerminal::EndEntry() {
  if (question_fd_ >= 0) WriteQuestion(question_fd_, question_.End());
}

// Continued in the foreground, the question's line starts anew: the shell
// wrote its own lines after it meanwhile.
void PosixTerminal::AskAgainIfResumed() {
  if (question_fd_ >= 0 && TakeResumed()) WriteQuestion(question_fd_, question_.Again());
}

void PosixTerminal::AwaitCountdown(std::string_view reason, int seconds) {
  ending_ = true;
  if (options_.interactive || finished_) return;
  // The reason goes to standard error now, whatever the keys come from; that
  // a key ends the wait only where one can be typed (the question's
  // descriptor is a terminal).
  if (question_fd_ >= 0) WriteLine(question_fd_, CountdownLines(reason, seconds), true);
  if (question_fd_ != errors_fd_) WriteLine(errors_fd_, StopLine(reason), errors_on_terminal_);
  reason_said_ = true;
}

void PosixTerminal::Finish(const Screen& screen, std::string_view stop_reason) {
  if (finished_) return;
  ending_ = true;
  EndEntry();
  std::string lines;
  if (options_.interactive) {
    if (TakeRedraw()) Renew();
    // A run that ends in the background leaves the terminal as the shell
    // has it.
    const TerminalHold hold(fd_);
    if (!hold.ours()) {
      away_ = true;
    } else if (!drawn_ || screen.generation != shown_.generation) {
      Draw(screen);
    }
    if (!away_) {
      Send(kTerminalReset);
      // On 25 rows the cursor already stands where it goes.
      if (TallerThanTheScreen(size_)) Send(CursorOnGivingBack(size_));
      lines = SmallTerminalLine(size_);
    }
    ForgetOutputInUse();
  } else {
    const TerminalHold hold(fd_);
    Send(ScreenText(screen));
  }
  // Why the run stopped, where the screen did not show it whole.
  if (!stop_reason.empty() && (!options_.interactive || !lines.empty()) && !reason_said_) {
    lines += StopLine(stop_reason);
  }
  finished_ = true;
  RestoreInputModes();
  WriteLine(errors_fd_, lines, errors_on_terminal_);
}

void PosixTerminal::Send(std::string_view bytes) {
  // Off a terminal (the final screen as text, into a pipe or a file) the
  // reader is a program, and is waited for.
  if (!broken_ && !Put(fd_, bytes, ending_ && options_.interactive)) broken_ = true;
}

TerminalSize PosixTerminal::QuerySize() const {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    return TerminalSize{ws.ws_row, ws.ws_col};
  }
  return TerminalSize{};
}

}  // namespace rolstat
