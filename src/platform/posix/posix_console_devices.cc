/*
 * Wires the terminal, keyboard and speaker to the process's standard descriptors.
 */
#include "platform/posix/posix_console_devices.h"

#include <unistd.h>

namespace rolstat {

PosixConsoleDevices::PosixConsoleDevices()
    : PosixConsoleDevices(DetectTerminalOptions(STDOUT_FILENO)) {}

// The terminal must stay declared before the speaker, whose initialiser calls interactive() on it.
PosixConsoleDevices::PosixConsoleDevices(TerminalOptions options)
    : terminal(STDOUT_FILENO, options, STDERR_FILENO,
               PlainQuestionFd(options, STDIN_FILENO, STDERR_FILENO)),
      keyboard(STDIN_FILENO, &terminal),
      speaker(STDOUT_FILENO, terminal.interactive()) {}

}  // namespace rolstat
