#pragma once
// The whole state of one run: one value, so that a test can drive a run
// in-process and look at everything afterwards.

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

  Platform& platform;
  Console console;
  FileAccess access;
  Calendar calendar;

  std::string ArgumentText;
  int32_t EarliestDateBound = 0;
  int32_t LatestDateBound = 0;
  uint16_t SystemVersion = 0;
  uint16_t ReadOpenMode = 0;
  std::string ConfigFileName;
  std::string BoardName;
  std::string UserFileName;
  int32_t MaxConference = 0;
  std::string DescFileName;
  int16_t ConferenceNumber = 0;
  std::string ConfCode;
  bool ConferenceMissing = false;
  std::string MessageFileName;
  std::string ErrorText;
  std::string StopText;
  // Why the run stopped short, in one line, for whoever started it; empty
  // while the run goes on and for a complete one.
  std::string StopReason;

  uint16_t ConfigHandle = 0;
  uint16_t DescHandle = 0;
  uint16_t MessageHandle = 0;
  uint16_t UserHandle = 0;

  ConferenceStats stats;

  bool ExitRunning = false;      // an exit is under way: never start one again
};

}  // namespace rolstat
