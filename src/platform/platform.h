#pragma once
// Everything a run takes from its host, bundled so that a test can hand a
// whole run its fakes.

#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/report_output.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

namespace rolstat {

struct Platform {
  Terminal& terminal;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  FileSystem& files;
  const Environment& environment;
  DosNames& names;
  ReportOutput& report;
};

}  // namespace rolstat
