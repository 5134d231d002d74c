/*
 * Members are built in declaration order, so the terminal exists before the keyboard, whose redraw
 * callback reaches it through this object.
 */
#include "platform/posix/posix_console_devices.h"

#include <unistd.h>

namespace rolstat {

PosixConsoleDevices::PosixConsoleDevices()
    : terminal(STDOUT_FILENO, DetectTerminalOptions(STDOUT_FILENO), STDERR_FILENO,
               PlainQuestionFd(DetectTerminalOptions(STDOUT_FILENO), STDIN_FILENO, STDERR_FILENO)),
      keyboard(STDIN_FILENO, [this] { terminal.RedrawIfAsked(); }),
      speaker(STDOUT_FILENO, terminal.interactive()) {}

}  // namespace rolstat
