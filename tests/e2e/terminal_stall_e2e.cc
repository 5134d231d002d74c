// rolstat on a terminal whose output is suspended (tcflow TCOOFF: a stalled
// serial line, a frozen remote session), which takes nothing the program
// writes: it never holds the program. A signal that ends the process ends
// it, with the terminal's input modes given back; Ctrl+Z stops it, and the
// job continued once the output flows again goes on where it was; the
// final screen after the countdown is given up, and the run ends with its
// own status.
//
// Each test waits until the program is asleep in its wait for a key before
// it suspends the output, so that what meets the stalled terminal is the
// handler or the end, never a frame half written.

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_board.h"
#include "e2e/process_look.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/posix/job_shell.h"

namespace rolstat {
namespace {

// Only against a hang: every wait ends on an event long before.
constexpr int kHangMs = kHangGuardMs;
constexpr ScreenTiming kPatient{.deadline_ms = kHangMs};

bool ModesAsFound(const TerminalScreen& term) {
  const termios now = term.InputModes();
  return Canonical(now) && now.c_lflag == term.initial_modes().c_lflag &&
         now.c_iflag == term.initial_modes().c_iflag;
}

class StalledTerminalSignalTest : public testing::TestWithParam<int> {};

TEST_P(StalledTerminalSignalTest, EndsTheProcessAsTheSignalDoesWithTheModesGivenBack) {
  const int signal_number = GetParam();
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  // Standard error elsewhere: an emulator running the program (a cross
  // build's) says there that it dumped core, and would itself wait on the
  // suspended terminal.
  command.in_terminal = [] {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
  };
  TerminalScreen term(command, kPatient);
  ASSERT_TRUE(term.started()) << "ROLSTAT_BINARY names the program";
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); })) << term.Screen();
  ASSERT_TRUE(WaitUntil([&] { return AsleepInAPoll(term.pid()); }, kHangMs))
      << "never asleep in its wait for a key";
  ASSERT_FALSE(Canonical(term.InputModes())) << "raw input at the entry field";

  ASSERT_TRUE(term.SuspendOutput(true));
  ASSERT_EQ(kill(term.pid(), signal_number), 0);
  const int status = term.Wait();
  ASSERT_NE(status, -1) << "still running, asleep on the suspended terminal";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signal_number);
  EXPECT_TRUE(ModesAsFound(term)) << "the input modes given back";
  EXPECT_TRUE(term.SuspendOutput(false));
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminalSignalTest,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Ctrl+Z at the entry field under a shell's job control: the job stops, the
// terminal's modes as found while it is stopped; continued (fg) once the
// output flows again, the screen is drawn anew and the field goes on.
TEST(StalledTerminal, CtrlZStopsTheJobAndItGoesOnOnceContinued) {
  BoardFolder board;
  JobShell shell;
  TerminalScreen term(RolstatJob(board.Path(), shell), kPatient);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); })) << term.Screen();
  const pid_t job = shell.Job(kHangMs);
  ASSERT_GT(job, 0);
  ASSERT_TRUE(WaitUntil([&] { return AsleepInAPoll(job); }, kHangMs))
      << "never asleep in its wait for a key";

  ASSERT_TRUE(term.SuspendOutput(true));
  ASSERT_TRUE(term.Type("\x1a"));
  ASSERT_TRUE(shell.WaitForStop(kHangMs)) << "Ctrl+Z did not stop it on the suspended terminal";
  EXPECT_TRUE(ModesAsFound(term)) << "the input modes given back while it is stopped";

  ASSERT_TRUE(term.SuspendOutput(false));
  term.Show("\x1b[H\x1b[2J");  // as the shell's `clear` would
  ASSERT_TRUE(shell.Continue());
  ASSERT_TRUE(shell.WaitForContinue(kHangMs));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(1, 1) == 0x2554u && EntryFieldShown(term); }))
      << "not drawn again after continuing:\n"
      << term.Screen();
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input again";
  ASSERT_TRUE(term.Type("7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_TRUE(ModesAsFound(term));
}

// The failure screen's countdown, cut short by a key while the output is
// suspended: the final screen and the terminal's reset are given up, the
// input modes given back, and the run ends with the failure's status.
TEST(StalledTerminal, TheEndAfterTheCountdownIsNotHeldUp) {
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  command.arguments = {"99"};
  TerminalScreen term(command, kPatient);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] {
    return term.Screen().find("strike any key") != std::string::npos;
  })) << term.Screen();
  ASSERT_TRUE(WaitUntil([&] { return AsleepInAPoll(term.pid()); }, kHangMs))
      << "never asleep in the countdown's wait";

  ASSERT_TRUE(term.SuspendOutput(true));
  ASSERT_TRUE(term.Type("x"));
  const int status = term.Wait();
  ASSERT_NE(status, -1) << "still running, asleep on the suspended terminal";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_TRUE(ModesAsFound(term)) << "the input modes given back";
  EXPECT_TRUE(term.SuspendOutput(false));
}

}  // namespace
}  // namespace rolstat
