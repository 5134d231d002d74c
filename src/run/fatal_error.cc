#include "run/fatal_error.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/frame.h"
#include "console/keyboard_entry.h"
#include "errors/failure.h"
#include "platform/report_output.h"
#include "run/shutdown.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

constexpr int kCountdownSeconds = 15;

// The failure screen's wait for a key before the run ends, said at once
// where the screen is not live.
void CountDown(RunState& state) {
  state.console.terminal.AwaitCountdown(state.stop_reason, kCountdownSeconds);
  TimedWait(state.console, kCountdownSeconds);
}

// The report keeps what was written so far. A second failure while closing
// it (a faulty disk) is not reported again.
void CloseReportQuietly(RunState& state) {
  if (state.platform.report.IsOpen()) state.platform.report.Close();
}

// clang-format off
const char* DiskFailureText(int error_number) {
  switch (error_number) {
    case 70: return "DOS REFUSES ACCESS TO TARGET FILE - CHECK DIRECTORY";
    case 71: return "FLOPPY DISK DOOR IS OPEN - CLOSE IT, THEN START OVER";
    case 72: return "FAULTY FLOPPY DISK - PLEASE USE ANOTHER";
    default: return "";
  }
}
// clang-format on

// The failure as one line: what the fatal-error screen shows above its
// countdown.
std::string FailureReason(const std::string& error_text, int error_number) {
  if (error_number == 0) return error_text;
  std::string reason = error_text + " (failure" + PlainNumberText(error_number);
  const std::string disk_text = DiskFailureText(error_number);
  if (!disk_text.empty()) reason += ": " + disk_text;
  return reason + ")";
}

// What went wrong with the report, in words, for the line that names it.
// clang-format off
std::string ReportFailureCause(int error_number, bool in_use) {
  switch (error_number) {
    case kReportRefused: return in_use ? "it is in use by another program" : "access is refused";
    case kReportNoSpace: return "the disk is full";
    case 71: return "the drive is not ready";
    case kReportDeviceError: return "the disk reports an input/output error";
    case kReportNoDirectory: return "the current folder is gone";
    case kReportReplaced: return "another run or program replaced it during this run";
    default: return "the system reports an unexpected error";
  }
}
// clang-format on

// "while reading" and the file, from the ErrorText of the step ("ERROR
// reading MSGS\MSG007.DAT"); empty when it names none.
std::string FileBeingRead(const std::string& error_text) {
  constexpr std::string_view kReading = "ERROR reading ";
  if (!error_text.starts_with(kReading) || error_text.size() == kReading.size()) return {};
  return " while reading " + error_text.substr(kReading.size());
}

[[noreturn]] void DiskFailure(RunState& state, int error_number) {
  Console& console = state.console;
  ClearRows(console, kErrorAdviceRow, kCountdownRow);
  ShowMessageOnRow(console, kErrorAdviceRow, DiskFailureText(error_number));
  if (error_number >= 73) Shutdown(state, kExitFatalError);
  ApplyColours(console, kPlainColours);
  CloseReportQuietly(state);
  ShowMessageOnRow(console, kCountdownRow,
                   "Program will terminate in 15 seconds - or strike any key");
  CountDown(state);
  Shutdown(state, kExitFatalError);
}

// The fatal-error screen, `reason` the line for whoever started the run.
[[noreturn]] void FatalErrorSaying(RunState& state, int error_number, std::string reason) {
  // An exit already under way is never started over.
  if (state.exit_running) Shutdown(state, kExitFatalError);
  state.exit_running = true;
  state.stop_reason = std::move(reason);
  Console& console = state.console;
  ClearRows(console, kErrorTextRow, kCountdownRow);
  MoveCursorToRow(console, kErrorTextRow);
  SoundAlarm(console);
  ShowMessageOnRow(console, kErrorTextRow, state.ErrorText);
  console.MessageLine.clear();
  if (error_number >= 70) DiskFailure(state, error_number);
  CloseReportQuietly(state);
  if (error_number != 0) {
    ShowMessageOnRow(console, kTracebackRow, " ++ TRACEBACK:" + PlainNumberText(error_number));
  }
  ClearRows(console, kErrorAdviceRow, kCountdownRow);
  ShowMessageOnRow(console, kErrorAdviceRow, ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<");
  ShowMessageOnRow(console, kCountdownRow,
                   " Program will terminate in 15 seconds - or strike any key ");
  CountDown(state);
  Shutdown(state, kExitFatalError);
}

}  // namespace

void FatalError(RunState& state, int error_number) {
  FatalErrorSaying(state, error_number, FailureReason(state.ErrorText, error_number));
}

void ReportFailure(RunState& state, int error_number) {
  FatalErrorSaying(state, error_number,
                   "cannot write " + state.ReportFileName + ": " +
                       ReportFailureCause(error_number, state.platform.report.InUse()) +
                       " (failure" + PlainNumberText(error_number) + ")");
}

void OutOfMemory(RunState& state) {
  // Within an exit FatalError ends at once and shows nothing new.
  if (!state.exit_running) state.ErrorText = "Not enough memory" + FileBeingRead(state.ErrorText);
  FatalError(state, kOutOfMemory);
}

void FileErrorExit(RunState& state) {
  state.exit_running = true;
  state.stop_reason = "ECode error:" + PlainNumberText(state.access.request.ErrorCode) +
                      FileBeingRead(state.ErrorText);
  Console& console = state.console;
  ClearRows(console, kTracebackRow, kCountdownRow);
  ShowMessageOnRow(console, kErrorAdviceRow,
                   "ECode error:" + PlainNumberText(state.access.request.ErrorCode) +
                       ", Element:" + PlainNumberText(0));
  Shutdown(state, kExitFileError);
}

}  // namespace rolstat
