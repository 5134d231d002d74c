/*
 * Takes a fresh snapshot of a process from /proc on each call, and repeats a caller's condition,
 * such as one built on that snapshot, until it holds or time runs out.
 */
#include "e2e/process_look.h"

#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace rolstat {

ProcessLook Look(pid_t pid) {
  ProcessLook look;
  const std::string folder = "/proc/" + std::to_string(pid);
  const char* program = std::getenv("ROLSTAT_BINARY");
  std::error_code ignored;
  // False until the child has exec'd the binary, and also when either path cannot be resolved.
  look.program =
      program != nullptr && std::filesystem::equivalent(folder + "/exe", program, ignored);
  // Once the process is gone nothing can be read, and state stays 0.
  std::ifstream status(folder + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("State:")) {
      const size_t letter = line.find_first_not_of(" \t", 6);
      if (letter != std::string::npos) look.state = line[letter];
    } else if (line.starts_with("SigBlk:")) {
      // A hexadecimal mask with signal n at bit n-1: SIGINT, 2, gives 0x2.
      look.blocked = std::stoull(line.substr(7), nullptr, 16);
    }
  }
  return look;
}

bool AsleepInAPoll(pid_t pid) {
  if (Look(pid).state != 'S') return false;
  // The number of the call it sleeps in, or "running".
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  if (!(call >> number)) return false;
#ifdef SYS_poll
  // Some architectures, such as arm64, have no poll call, only ppoll.
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll || number == SYS_pselect6;
}

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Tested before the deadline, so at least once.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the program hung: what the test waits for did not come in "
                    << timeout_ms / 1000 << " s";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace rolstat
