#pragma once
// rolstat.exe under Wine, for its end-to-end tests (windows_console_e2e.cc,
// windows_pipe_e2e.cc, one test program): the settings ctest passes
// (ROLSTAT_WINDOWS_EXE, the program; ROLSTAT_WINE, the wine launcher;
// ROLSTAT_WINE_PREFIX, the Wine prefix, made before the first test;
// ROLSTAT_FAKETIME, libfaketime or empty), the example's clock, and how a
// run is started. The clock is set by libfaketime to 14:05 on 11-04-1993,
// the worked example's, so that its report can be compared byte for byte.
// Without a libfaketime the runs keep the real clock and the report is
// compared but for the minute it was prepared in: Debian 12's libfaketime
// does not reach Wine's 32-bit side, which asks for the time through the
// 64-bit-time calls that it leaves alone.

#include <string>
#include <vector>

#include "e2e/terminal_screen.h"
#include "e2e/wine_environment.h"

namespace rolstat {

// A run's every wait is bounded: a Wine start takes about a second, the
// first one after the prefix was made a few more.
inline constexpr ScreenTiming kWineTiming{.deadline_ms = kHangGuardMs, .settle_ms = 200};

// The environment of a Wine run with the clock of the worked example, and
// the caller's `extra` variables.
std::vector<std::string> ExampleWineEnvironment(const std::vector<std::string>& extra = {});

// The report of a run, with the example's time when the clock was not set.
std::string ReportAtTheExamplesTime(const std::string& report);

// rolstat.exe under Wine in `dir`, with `arguments` and the example's clock.
Command WineCommand(const std::string& dir, const std::vector<std::string>& arguments);

// What the program wrote to standard error, without the dynamic loader's
// complaints about the clock's preload, which a 32-bit Wine beside the
// 64-bit one cannot take.
std::string ProgramErrors(const std::string& errors);

}  // namespace rolstat
