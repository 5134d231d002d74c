#pragma once
// The whole state of one run: one value, so that a test can drive a run
// in-process and look at everything afterwards. The fields are grouped by
// who sets them and who reads them. Those named as the program's shared
// values are spelt so (BoardName, ConfigHandle); the others are lower case.

#include <cstdint>
#include <string>

#include "console/console.h"
#include "data/file_request.h"
#include "platform/platform.h"
#include "run/conference_stats.h"
#include "values/calendar.h"

namespace rolstat {

struct RunState {
  explicit RunState(Platform& host)
      : platform(host),
        console{host.terminal, host.keyboard, host.speaker, host.clock, {}, {}, 0},
        access{host.files, host.environment, host.names, {}, {}} {}

  // The host and the services every step uses: the screen, the data files
  // (the FileRequest and the RecordBuffer), the calendar.
  Platform& platform;
  Console console;
  FileAccess access;
  Calendar calendar;

  // Set at the start from the command line and the clock; read by the
  // selection and the message scan.
  std::string argument_text;
  int32_t EarliestDateBound = 0;
  int32_t LatestDateBound = 0;
  uint16_t SystemVersion = 0;
  // Inert: every host open is read-only and shuts no one out (kReadDenyNone).
  uint16_t ReadOpenMode = 0;

  // The configuration and the selection, set by the run sequence from
  // MAKEWILD.DAT, CONFDESC.DAT's location and the conference asked for;
  // read by the scans and the report.
  std::string ConfigFileName;
  std::string BoardName;
  std::string UserFileName;
  int32_t MaxConference = 0;
  std::string DescFileName;
  int16_t ConferenceNumber = 0;
  std::string ConfCode;
  // The report's name, set by the report step as it starts.
  std::string ReportFileName;

  // The data files: each handle is set by the step that opens its file and
  // reset to 0 when it closes it; Shutdown closes what a stop left open.
  // MessageFileName is the message scan's, for the time it reads the file.
  uint16_t ConfigHandle = 0;
  uint16_t DescHandle = 0;
  uint16_t MessageHandle = 0;
  uint16_t UserHandle = 0;
  std::string MessageFileName;

  // The figures: filled by the message scan and the user-selection scan,
  // written out by the report. ConferenceMissing is the message scan's
  // answer, which the run sequence turns into the fatal-error screen.
  ConferenceStats stats;
  bool ConferenceMissing = false;

  // The exit screen: ErrorText is set before each step that may fail and
  // shown by FatalError; StopText is ErrorLineStop's. exit_running is set by
  // the exits, so that no exit is ever started again. stop_reason is why the
  // run stopped short, in one line, for whoever started it (the host side
  // shows it where the screen did not); empty while the run goes on and for
  // a complete one.
  std::string ErrorText;
  std::string StopText;
  bool exit_running = false;
  std::string stop_reason;
};

}  // namespace rolstat
