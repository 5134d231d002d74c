#include "e2e/windows_e2e.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/example_board.h"

namespace rolstat {
namespace {

constexpr int kPrefixDeadlineMs = 180000;

// Makes the Wine prefix before the first test, so that no run meets Wine's
// slow first start or its messages about making the prefix.
class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* name : {"ROLSTAT_WINDOWS_EXE", "ROLSTAT_WINE", "ROLSTAT_WINE_PREFIX"}) {
      ASSERT_FALSE(Setting(name).empty()) << name << " is not set";
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(Setting("ROLSTAT_WINDOWS_EXE")))
        << Setting("ROLSTAT_WINDOWS_EXE") << " is not there";
    std::filesystem::create_directories(Setting("ROLSTAT_WINE_PREFIX"));
    const Command boot{.program = Setting("ROLSTAT_WINE"),
                       .arguments = {"wineboot", "--init"},
                       .environment = ExampleWineEnvironment(),
                       .directory = Setting("ROLSTAT_WINE_PREFIX")};
    // Its output goes nowhere: the Wine server it starts outlives it and
    // would hold on to a pipe of ctest's.
    const pid_t child = Start(boot, [] {
      const int none = open("/dev/null", O_RDWR);
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(none, fd);
    });
    ASSERT_GT(child, 0);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kPrefixDeadlineMs);
    int status = -1;
    while (waitpid(child, &status, WNOHANG) != child) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "wineboot did not finish within " << kPrefixDeadlineMs / 1000 << " s";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wineboot: " << status;
  }
};

}  // namespace

std::vector<std::string> ExampleWineEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment = WineEnvironment({
      "LD_PRELOAD=" + Setting("ROLSTAT_FAKETIME"),
      "FAKETIME=@1993-11-04 14:05:00",
      // Only the time of day is set: timeouts and waits keep the real
      // monotonic clock, and file times stay as they are (Wine compares
      // them to see whether its prefix needs updating).
      "FAKETIME_DONT_FAKE_MONOTONIC=1",
      "NO_FAKE_STAT=1",
  });
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

std::string ReportAtTheExamplesTime(const std::string& report) {
  return Setting("ROLSTAT_FAKETIME").empty() ? AtTheExamplesTime(report) : report;
}

Command WineCommand(const std::string& dir, const std::vector<std::string>& arguments) {
  Command command{.program = Setting("ROLSTAT_WINE"),
                  .arguments = {Setting("ROLSTAT_WINDOWS_EXE")},
                  .environment = ExampleWineEnvironment(),
                  .directory = dir};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return command;
}

std::string ProgramErrors(const std::string& errors) {
  std::string kept;
  size_t start = 0;
  while (start < errors.size()) {
    size_t end = errors.find('\n', start);
    end = end == std::string::npos ? errors.size() : end + 1;
    const std::string line = errors.substr(start, end - start);
    if (!line.starts_with("ERROR: ld.so: ")) kept += line;
    start = end;
  }
  return kept;
}

}  // namespace rolstat

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new rolstat::WinePrefix);
  return RUN_ALL_TESTS();
}
