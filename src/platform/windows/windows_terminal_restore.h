#pragma once
// What must be given back to the console on every way out (normal end,
// exception, Ctrl+C, Ctrl+Break, closing the console window, an abort),
// kept where the console control handler can reach it. This is the Windows side's one piece
// of process-wide state: the handler runs on a thread of its own and has
// nowhere else to look.

#include <cstdint>
#include <functional>

namespace rolstat {

// The output's mode and text colours as they were before the program
// changed them, and where the cursor is to go should the run be stopped.
void RememberConsoleOutput(void* output, uint32_t mode, uint16_t attributes);
void RememberStopCursor(int16_t column, int16_t row);
// The input's mode as it was.
void RememberConsoleInput(void* input, uint32_t mode);

// Runs `use` while the control handler cannot give the console back; does
// nothing once it has. Every change to the console goes through here, so
// none is made half and none after the console was restored. `use` may call
// none of the functions here but RestoreConsole.
void WithConsole(const std::function<void()>& use);

// Gives back what is remembered; each part only once. Call it within
// WithConsole.
void RestoreConsole();

// Ctrl+C, Ctrl+Break, closing the window, a logoff and a shutdown first
// write out what the report holds back (windows_report_stop.h) and give the
// console back;
// then the process ends as the system ends it on these events, with
// STATUS_CONTROL_C_EXIT. A Ctrl+C the caller chose to ignore stays ignored
// (the system then sends none). An abort (SIGABRT) does the same before the
// C runtime ends the process. Installed once; later calls do nothing.
void InstallConsoleControlHandler();

// Runs `step` while Ctrl+C, Ctrl+Break and a closed window cannot end the
// process: their end waits until it is done. For what must not be left half
// done, such as the report's new file before it has the report's name.
void WithoutControlStop(const std::function<void()>& step);

// What that handler does with `event` (on the system's thread for it):
// nonzero when it took the event, which then ends the process.
int HandleConsoleControl(uint32_t event);

}  // namespace rolstat
