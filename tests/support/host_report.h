#pragma once
// The report output of the host being built for, and what its stop
// handlers do with it, for the contract every host's report output meets
// (one definition for each host, under support/<host>/).

#include <memory>
#include <string>

#include "platform/report_output.h"

namespace rolstat {

// The report as a file in the current directory, as the program makes it.
std::unique_ptr<ReportOutput> MakeHostReportOutput();
// What a stop (a signal, Ctrl+C, a closed window) does before the process
// ends: writes out what the open report holds back.
void WriteHostReportForStop();
// Whether the entry `path` names, not what it may point to, is a plain
// file of one link.
bool IsFileOfItsOwn(const std::string& path);

}  // namespace rolstat
