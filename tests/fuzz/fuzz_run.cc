#include "fuzz/fuzz_run.h"

#include <array>
#include <optional>

#include "app/command_line.h"
#include "app/run_sequence.h"
#include "console/keyboard_entry.h"
#include "data/layouts.h"
#include "data/record_buffer.h"
#include "errors/run_end.h"
#include "platform/report_output.h"
#include "support/board_run.h"

namespace rolstat::fuzz {
namespace {

// Failure numbers the report output gives (see platform/report_output.h).
constexpr std::array<int, 5> kReportFailures = {kReportRefused, kReportNoSpace, kReportDeviceError,
                                                kReportNoDirectory, kReportOtherFailure};
constexpr size_t kReportSpaceUnit = 64;
constexpr int kDefaultDosError = 5;  // access denied
// Host texts are cut to lengths a host gives, which also keeps the fake
// file system's path handling quick.
constexpr size_t kHostPathLimit = 1024;
constexpr size_t kPathVariableLimit = 4096;

// A record as the program holds it after reading `size` bytes at `offset`
// of `file`: blanks where the file has no bytes.
RecordBuffer RecordAt(const std::string& file, size_t offset, size_t size) {
  RecordBuffer record;
  FillRecordBuffer(record, size);
  for (size_t i = 0; i < size && offset + i < file.size(); ++i) {
    record[i] = static_cast<uint8_t>(file[offset + i]);
  }
  return record;
}

// The conference the run will ask for: from the argument text, else what
// the entry field gives for the key script.
int SelectedConference(const FuzzInput& input) {
  if (std::optional<int> number = CommandLineConference(input.argument_text)) return *number;
  FakeTerminal terminal;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  FakeClock clock;
  for (const Key& key : input.keys) keyboard.Type(key);
  Console console{terminal, keyboard, speaker, clock, {}, {}, 0};
  const std::string typed = EntryField(console, 9, 63, 3).value_or("");
  return typed.empty() ? 0 : std::stoi(typed);
}

// Whether a file can be put at host path `path` without making the fake file
// system hold what no disk can (a file below a file, a file over a directory).
bool CanPlace(BoardRun& run, std::string path) {
  if (path.empty() || run.files.Kind(path) != EntryKind::kNone) return false;
  if (path[0] != '/') path = run.files.CurrentDirectory() + "/" + path;
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const EntryKind kind = run.files.Kind(path.substr(0, slash));
    if (kind == EntryKind::kFile || kind == EntryKind::kOther) return false;
  }
  return true;
}

void PlaceAt(BoardRun& run, const std::string& path, const std::string& bytes) {
  if (CanPlace(run, path)) run.files.AddFile(path, bytes);
}

// The host path `dos_name` leads to now, when a file can be put there.
std::optional<std::string> PlaceFor(BoardRun& run, const std::string& dos_name) {
  std::string path = run.names.HostPathOf(dos_name);
  if (!CanPlace(run, path)) return std::nullopt;
  return path;
}

std::string LowerCaseFileName(std::string path) {
  for (size_t i = path.rfind('/') + 1; i < path.size(); ++i) {
    if (path[i] >= 'A' && path[i] <= 'Z') path[i] = static_cast<char>(path[i] - 'A' + 'a');
  }
  return path;
}

// Puts `bytes` under `file_name` where `placement` says; `directory` is the
// stored DOS directory path leading to it.
void Place(BoardRun& run, Placement placement, const std::string& directory,
           const std::string& file_name, const std::string& bytes) {
  if (placement == Placement::kAbsent) return;
  if (placement == Placement::kCurrentDirectory) {
    PlaceAt(run, file_name, bytes);
    return;
  }
  std::optional<std::string> path = PlaceFor(run, directory + file_name);
  if (!path) return;
  PlaceAt(run, placement == Placement::kWherePathLeadsLowerCase ? LowerCaseFileName(*path) : *path,
          bytes);
}

void PlaceMessageFile(BoardRun& run, const FuzzInput& input) {
  const int conference = SelectedConference(input);
  const size_t offset = static_cast<size_t>(conference) * kDescRecordSize;
  // A record cut short names no message file.
  if (input.descriptions.size() < offset + kDescRecordSize) return;
  const RecordBuffer record = RecordAt(input.descriptions, offset, kDescRecordSize);
  const std::string path = DecodeText(record, kMessagePathOffset, kMessagePathMaximum).text;
  if (path.empty()) return;
  const std::string code = std::to_string(1000 + conference).substr(1);
  Place(run, input.MessagePlacement(), path, "MSG" + code + ".DAT", input.messages);
}

void PlaceUserFile(BoardRun& run, const FuzzInput& input) {
  const RecordBuffer record = RecordAt(input.config, 0, kConfigRecordSize);
  const DecodedText path = DecodeText(record, kUserPathOffset, kUserPathMaximum);
  // Length byte 0: the run looks for no user file; put one in the current
  // directory all the same, where a faulty run might find it.
  const Placement placement = path.length == 0 && input.UserPlacement() != Placement::kAbsent
                                  ? Placement::kCurrentDirectory
                                  : input.UserPlacement();
  Place(run, placement, path.text, "ALLUSERS.DAT", input.users);
}

std::string TwoDigits(int value) { return std::to_string(100 + value).substr(1); }

// Sets the clock from the input's clock bytes: a valid date in 1900..9999
// and a time of day.
void SetClock(BoardRun& run, const std::string& bytes) {
  if (bytes.size() < kClockBytes) return;
  auto byte = [&](size_t i) { return static_cast<int>(static_cast<uint8_t>(bytes[i])); };
  const int year = 1900 + (byte(0) | byte(1) << 8) % 8100;
  const int month = byte(2) % 12 + 1;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int day = byte(3) % (kDays[month - 1] + (month == 2 && leap ? 1 : 0)) + 1;
  const double seconds = (byte(4) | byte(5) << 8) * (86400.0 / 65536.0);
  const int whole = static_cast<int>(seconds);
  run.clock.SetSeconds(seconds);
  run.clock.SetDateText(TwoDigits(month) + "-" + TwoDigits(day) + "-" + std::to_string(year));
  run.clock.SetTimeText(TwoDigits(whole / 3600) + ":" + TwoDigits(whole / 60 % 60) + ":" +
                        TwoDigits(whole % 60));
}

}  // namespace

FuzzOutcome RunFuzzInput(const FuzzInput& input) {
  BoardRun run;
  SetClock(run, input.clock);
  run.environment.Set("ROLSTAT_DRIVE_C", input.drive_c_root.empty()
                                             ? std::string(kBoardDirectory)
                                             : input.drive_c_root.substr(0, kHostPathLimit));
  if (!input.current_directory.empty()) {
    run.files.SetCurrentDirectory(input.current_directory.substr(0, kHostPathLimit));
  }
  if (input.flags & kFlagMonochrome) run.terminal.SetShowsColour(false);
  if (!input.path_variable.empty()) {
    run.environment.Set("PATH", input.path_variable.substr(0, kPathVariableLimit));
  }
  const std::string data_directory = input.flags & kFlagDataFilesOnPath
                                         ? std::string(kPathDirectory)
                                         : run.files.CurrentDirectory();
  if (!(input.flags & kFlagNoConfigFile))
    PlaceAt(run, data_directory + "/MAKEWILD.DAT", input.config);
  if (!(input.flags & kFlagNoDescFile))
    PlaceAt(run, data_directory + "/CONFDESC.DAT", input.descriptions);
  PlaceMessageFile(run, input);
  PlaceUserFile(run, input);
  for (const Key& key : input.keys) run.keyboard.Type(key);
  if (input.failing_call != 0) {
    const int dos_error = input.error_byte != 0 ? input.error_byte : kDefaultDosError;
    run.files.FailOperation(input.failing_call, 256 + dos_error);
  }
  if (input.report_space != 0) {
    run.report.LimitSpace(input.report_space * kReportSpaceUnit,
                          kReportFailures[input.error_byte % kReportFailures.size()]);
  }

  FuzzOutcome outcome;
  outcome.status = run.Run(input.argument_text);
  outcome.finishes = run.terminal.finishes();
  outcome.report_open = run.report.IsOpen();
  const Screen& screen = run.state.console.screen;
  outcome.cursor_row = screen.row;
  outcome.cursor_column = screen.column;
  outcome.foreground = screen.foreground;
  outcome.background = screen.background;
  outcome.files_open = run.files.OpenCount();
  return outcome;
}

std::string UndefinedEndOf(const FuzzOutcome& outcome) {
  if (outcome.status < kExitComplete || outcome.status > kExitFatalError) {
    return "exit status " + std::to_string(outcome.status) + " is none of 0..4";
  }
  if (outcome.finishes != 1) {
    return "the terminal was finished " + std::to_string(outcome.finishes) + " times";
  }
  if (outcome.report_open) return "the report was left open";
  if (outcome.cursor_row != 24 || outcome.cursor_column != 1 || outcome.foreground != 7 ||
      outcome.background != 0) {
    return "the run ended at row " + std::to_string(outcome.cursor_row) + ", column " +
           std::to_string(outcome.cursor_column) + " in " + std::to_string(outcome.foreground) +
           " on " + std::to_string(outcome.background);
  }
  if (outcome.status == kExitComplete && outcome.files_open != 0) {
    return std::to_string(outcome.files_open) + " data files left open after a complete report";
  }
  return "";
}

}  // namespace rolstat::fuzz
