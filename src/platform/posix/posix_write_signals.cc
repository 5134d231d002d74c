/*
 * Sets a process-wide disposition for both signals, which programs started by exec inherit too.
 */
#include "platform/posix/posix_write_signals.h"

#include <signal.h>

namespace rolstat {

void IgnoreWriteSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace rolstat
