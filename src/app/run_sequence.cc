#include "app/run_sequence.h"

#include <array>
#include <new>
#include <optional>
#include <string_view>

#include "app/command_line.h"
#include "app/locate_data_file.h"
#include "app/program_version.h"
#include "console/frame.h"
#include "console/keyboard_entry.h"
#include "data/layouts.h"
#include "data/record_buffer.h"
#include "errors/failure.h"
#include "report/scan_message_base.h"
#include "report/write_conference_report.h"
#include "run/data_file_steps.h"
#include "run/fatal_error.h"
#include "run/shutdown.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

constexpr int32_t kEarliestDateBound = 32872;  // 1 January 1990
constexpr std::string_view kPrompt = "Statistical report for which conference number: ";
constexpr std::string_view kNoAnswerText = "No conference number given: input ended.";
// The entry field for the conference number stands right after the prompt.
constexpr int kEntryColumn = kPromptColumn + static_cast<int>(kPrompt.size());

// Made within the run, not before main: memory running out there is the
// run's to report.
std::array<std::string, 3> Banners() {
  return {
      " ROLSTAT version " + std::string(ProgramVersion()) + ", for Wildcat 3.x BBS data files ",
      " Conference usage statistics utility  ",
      " by Tamsworth",
  };
}

void StartUp(RunState& state) {
  PrepareCalendar(state.calendar, DateText(state.console));
  state.LatestDateBound = state.calendar.TodayDayNumber + 1;
  state.EarliestDateBound = kEarliestDateBound;
  state.SystemVersion = GetSystemVersion();
  state.ReadOpenMode = state.SystemVersion >= 300 ? kReadDenyNone : kReadCompatible;
}

// Reads MAKEWILD.DAT's one record: the board name (shown on the screen), the
// user file's name and the highest conference number, which must be usable.
void ReadConfiguration(RunState& state) {
  Console& console = state.console;
  OpenDataFile(state, state.ConfigFileName, state.ConfigHandle);
  // A short file is no error: the rest of the record stays blank.
  ReadRecord(state, state.ConfigHandle, static_cast<int>(kConfigRecordSize), 0);
  const RecordBuffer& record = state.access.buffer;

  state.BoardName = DecodeText(record, kBoardNameOffset, kBoardNameMaximum).text;
  SetColours(console, kWorkingColours);
  ShowMessageOnRow(console, kBoardNameRow, state.BoardName);

  const DecodedText user_path = DecodeText(record, kUserPathOffset, kUserPathMaximum);
  state.UserFileName = user_path.length == 0 ? std::string() : user_path.text + "ALLUSERS.DAT";

  state.MaxConference = DecodeWord(record, kMaxConferenceOffset);
  if (state.MaxConference > kHighestConferenceLimit) state.MaxConference = 0;
  if (state.MaxConference == 0)
    ErrorLineStop(state, "Unable to determine maximum conference number.");
  CloseDataFile(state, state.ConfigHandle);
}

void SelectConference(RunState& state) {
  Console& console = state.console;
  MoveCursor(console, kPromptRow, kPromptColumn);
  SetColours(console, kWorkingColours);
  WriteText(console, kPrompt);

  std::optional<int> candidate = CommandLineConference(state.argument_text);
  if (!candidate) {
    const std::optional<std::string> typed =
        EntryField(console, kPromptRow, kEntryColumn, kConferenceDigits);
    // Input that ends is no answer, not even with digits typed before it:
    // only Enter or Esc confirms one, so a script's typo never passes for
    // conference 0.
    if (!typed) ErrorLineStop(state, std::string(kNoAnswerText), kExitNoAnswer);
    candidate = typed->empty() ? 0 : std::stoi(*typed);
  }
  state.ConferenceNumber = static_cast<int16_t>(*candidate);
  if (state.ConferenceNumber > state.MaxConference) {
    state.ErrorText = "Conference" + PlainNumberText(state.ConferenceNumber) +
                      " out of range.  Maximum is" + PlainNumberText(state.MaxConference) + ".";
    FatalError(state, 0);
  }
  state.ConfCode = ZeroPaddedNumberText(state.ConferenceNumber, kConferenceDigits);

  MoveCursor(console, kPromptRow, kPromptColumn);
  SetColours(console, kFinishedColours);
  WriteText(console, kPrompt);
  WriteText(console, state.ConfCode);
}

void MainSequence(RunState& state) {
  Console& console = state.console;
  DrawFrame(console, Banners());

  state.ErrorText = "ERROR reading MAKEWILD.DAT";
  const std::optional<std::string> config = LocateDataFile(state.access, "MAKEWILD.DAT");
  if (!config) ErrorLineStop(state, "MAKEWILD.DAT not found.  Is it in the current path?");
  state.ConfigFileName = *config;
  ReadConfiguration(state);

  state.ErrorText = "ERROR reading CONFDESC.DAT";
  const std::optional<std::string> desc = LocateDataFile(state.access, "CONFDESC.DAT");
  if (!desc) ErrorLineStop(state, "CONFDESC.DAT not found.  Is it in the correct path?");
  state.DescFileName = *desc;
  SelectConference(state);

  const std::string reading = "Reading Conference Data: " + state.ConfCode;
  SetColours(console, kWorkingColours);
  ShowMessageOnRow(console, kReadingRow, reading);
  ScanMessageBase(state);
  SetColours(console, kFinishedColours);
  ShowMessageOnRow(console, kReadingRow, reading);

  if (state.ConferenceMissing) {
    state.ErrorText = "Conference " + state.ConfCode + " does not exist.";
    FatalError(state, 0);
  }
  WriteConferenceReport(state);
  Shutdown(state, kExitComplete);
}

}  // namespace

int RunSequence(RunState& state) {
  try {
    try {
      StartUp(state);
      MainSequence(state);
    } catch (const Failure& failure) {
      // Before the configuration is located nothing can fail this way; from
      // there on every such failure ends on the fatal-error screen.
      if (failure.of_report) ReportFailure(state, failure.number);
      FatalError(state, failure.number);
    } catch (const std::bad_alloc&) {
      // What the failed step held is freed by now, which is usually enough
      // for the error screen; where it is not, the next failure goes on to
      // main.
      OutOfMemory(state);
    }
  } catch (const RunEnd& end) {
    FinishScreen(state.console, state.stop_reason);
    return end.status;
  }
  // Every path ends in Shutdown; this is not reached.
  FinishScreen(state.console, state.stop_reason);
  return kExitComplete;
}

}  // namespace rolstat
