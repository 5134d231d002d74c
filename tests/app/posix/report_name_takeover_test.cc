// The report's name taken over, end to end with the real program: the
// report is a new file that replaces whatever stands by its name, never
// opening it, even while someone keeps swapping that name for links to the
// board's own files; and no file of the program's own is left in the folder
// on any way out.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/name_planter.h"
#include "support/posix/other_user.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// Only against a hang: a run here takes a fraction of a second.
constexpr int kHangMs = kHangGuardMs;

// A board in a folder of its own, the report of a clean run on it, and a
// folder beside it.
class TakeOverTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ProgramPath().empty())
        << "ROLSTAT_BINARY is not set (run the tests through ctest)";
    board::WriteBoard(tree_.Root(), CrossingBoard());
    const ProgramResult clean =
        RunProgram({.arguments = {"3"}, .directory = tree_.Root()}, kHangMs);
    ASSERT_EQ(clean.status, 0) << clean.output;
    report_ = WithoutPreparedLine(board::reader::FileBytes(Report()));
    ASSERT_GT(report_.size(), 500u);
    std::filesystem::remove(Report());
    board_ = ContentsOf(tree_.Root());
  }

  std::string Report() const { return tree_.Path("CONF003.RPT"); }

  // A complete run left the full report as a file of its own, and nothing
  // else in the board's folder changed.
  void ExpectReportOfItsOwn(const ProgramResult& result) {
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Output file: CONF003.RPT, is complete"), std::string::npos)
        << result.output;
    ExpectFullReportFile();
  }

  // The full report stands by its name as a file of its own, and nothing
  // else in the board's folder changed.
  void ExpectFullReportFile() {
    struct stat info {};
    ASSERT_EQ(lstat(Report().c_str(), &info), 0) << "no report";
    ASSERT_TRUE(S_ISREG(info.st_mode)) << std::oct << info.st_mode;
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(WithoutPreparedLine(board::reader::FileBytes(Report())), report_);
    EXPECT_EQ(ChangedPaths(board_, ContentsOf(tree_.Root())),
              std::vector<std::string>{"CONF003.RPT"});
  }

  // What is left in the board's folder besides the board: nothing, or the
  // report as a file of one name.
  void ExpectNothingLeftButTheReport() {
    const std::vector<std::string> changed = ChangedPaths(board_, ContentsOf(tree_.Root()));
    for (const std::string& path : changed) EXPECT_EQ(path, "CONF003.RPT");
    struct stat info {};
    if (lstat(Report().c_str(), &info) == 0) {
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
    }
  }

  HostTree tree_;
  HostTree outside_;
  std::string report_;
  TreeContents board_;
};

// The name swapped, in a loop, between a hard link to the message file, a
// symbolic link to the user file and nothing, while the program runs again
// and again: the board's files never change, and every run ends complete
// with the full report as a file of its own. Only where the planter caught
// the report itself and held it aside while the run ended may the run say
// that it was replaced, which it was for that while.
TEST_F(TakeOverTest, ARacingPlanterNeverReachesTheBoardsFiles) {
  constexpr int kRuns = 200;
  NamePlanter planter(Report(), tree_.Path("MSGS/MSG003.DAT"), "USERS/ALLUSERS.DAT",
                      outside_.Path("aside"));
  for (int run = 0; run < kRuns && !HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::filesystem::remove(Report());
    const long given_back = planter.given_back();
    planter.Start();
    const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree_.Root()});
    planter.Pause();
    ASSERT_EQ(planter.trouble(), "");
    if (result.exited && result.status == 4 &&
        result.errors.find("replaced it during this run") != std::string::npos) {
      EXPECT_GT(planter.given_back(), given_back) << "replaced, though nobody moved the report";
      ExpectFullReportFile();
      continue;
    }
    ExpectReportOfItsOwn(result);
  }
  EXPECT_GT(planter.rounds(), 0);
}

struct SpecialNameCase {
  const char* name;
  // Puts a special file by the name of `report`, maybe made in `outside`;
  // gives back a descriptor to read what reaches it, or -1.
  std::function<int(const std::string& report, const HostTree& outside)> arrange;
};
void PrintTo(const SpecialNameCase& c, std::ostream* os) { *os << c.name; }

class SpecialNameTest : public TakeOverTest, public testing::WithParamInterface<SpecialNameCase> {};

// A pipe or a device by the report's name is replaced, never written
// through; the pipe's reader gets nothing.
TEST_P(SpecialNameTest, IsReplacedNotWrittenThrough) {
  const int reader = GetParam().arrange(Report(), outside_);
  if (HasFatalFailure()) return;
  const TreeContents outside_before = ContentsOf(outside_.Root());
  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree_.Root()});
  ExpectReportOfItsOwn(result);
  EXPECT_EQ(ChangedPaths(outside_before, ContentsOf(outside_.Root())), std::vector<std::string>{});
  if (reader >= 0) {
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "the report went into the pipe";
    close(reader);
  }
}

// A pipe with a reader, which the report would be written into.
int NamedPipe(const std::string& path, const std::string& name) {
  EXPECT_EQ(mkfifo(path.c_str(), 0666), 0) << strerror(errno);
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_GE(reader, 0) << strerror(errno);
  if (path != name) {
    EXPECT_EQ(link(path.c_str(), name.c_str()), 0) << strerror(errno);
  }
  return reader;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SpecialNameTest,
    testing::Values(SpecialNameCase{"NamedPipe",
                                    [](const std::string& report, const HostTree&) {
                                      return NamedPipe(report, report);
                                    }},
                    SpecialNameCase{"HardLinkToANamedPipe",
                                    [](const std::string& report, const HostTree& outside) {
                                      return NamedPipe(outside.Path("PIPE"), report);
                                    }},
                    // A hard link to a device node where this user may make one (the
                    // null device's numbers), else a symbolic link to the null device.
                    SpecialNameCase{"Device",
                                    [](const std::string& report, const HostTree& outside) {
                                      const std::string node = outside.Path("NULL");
                                      if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
                                        EXPECT_EQ(link(node.c_str(), report.c_str()), 0)
                                            << strerror(errno);
                                      } else {
                                        EXPECT_EQ(symlink("/dev/null", report.c_str()), 0)
                                            << strerror(errno);
                                      }
                                      return -1;
                                    }}),
    [](const testing::TestParamInfo<SpecialNameCase>& info) { return info.param.name; });

// This process's environment for a run of the program
// with its rename stood in for (see support/preload/rename_fault.cc).
std::vector<std::string> WithRenameFault(const std::string& fault) {
#ifdef ROLSTAT_RENAME_FAULT_LIBRARY
  const char* library = ROLSTAT_RENAME_FAULT_LIBRARY;
#else
  const char* library = nullptr;
#endif
  return PreloadedEnvironment(library, "ROLSTAT_RENAME_FAULT=" + fault);
}

// Ends of the run between the new file and its rename: a signal that ends
// the process, a rename that fails. No file of the program's own is left.
class BetweenCreateAndRenameTest : public TakeOverTest, public testing::WithParamInterface<int> {};

TEST_P(BetweenCreateAndRenameTest, ASignalLeavesNoFileOfItsOwn) {
#ifndef ROLSTAT_RENAME_FAULT_LIBRARY
  GTEST_SKIP() << "no stand-in for rename in this build";
#endif
  const int signal_number = GetParam();
  const ProgramResult result =
      RunProgram({.arguments = {"3"},
                  .directory = tree_.Root(),
                  .environment = WithRenameFault(std::to_string(signal_number))});
  ASSERT_FALSE(result.exited) << "status " << result.status << "\n"
                              << result.output << result.errors;
  EXPECT_EQ(result.signal, signal_number);
  ExpectNothingLeftButTheReport();
}

INSTANTIATE_TEST_SUITE_P(Signals, BetweenCreateAndRenameTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// No signal mask holds off a kill: one just before the rename leaves the
// new file under the name of the program's own it had for that instant.
// The next run clears it, and nothing is left for good.
TEST_F(TakeOverTest, AKillAtTheTakeOverLeavesNothingOnceTheNextRunEnds) {
#ifndef ROLSTAT_RENAME_FAULT_LIBRARY
  GTEST_SKIP() << "no stand-in for rename in this build";
#endif
  const ProgramResult killed = RunProgram({.arguments = {"3"},
                                           .directory = tree_.Root(),
                                           .environment = WithRenameFault(std::to_string(SIGKILL))},
                                          kHangMs);
  ASSERT_FALSE(killed.exited) << "status " << killed.status << "\n" << killed.output;
  EXPECT_EQ(killed.signal, SIGKILL);
  const ProgramResult next = RunProgram({.arguments = {"3"}, .directory = tree_.Root()}, kHangMs);
  ExpectReportOfItsOwn(next);
}

// The key cuts the failure screen's countdown short; the deadline is only
// a guard against a hang, long enough for a busy machine.
TEST_F(TakeOverTest, AFailingRenameIsTheFailureScreenAndLeavesNoFile) {
#ifndef ROLSTAT_RENAME_FAULT_LIBRARY
  GTEST_SKIP() << "no stand-in for rename in this build";
#endif
  const ProgramResult result = RunProgram({.arguments = {"3"},
                                           .directory = tree_.Root(),
                                           .input = "x",
                                           .environment = WithRenameFault("EIO")},
                                          kHangMs);
  ASSERT_FALSE(result.timed_out) << result.output << result.errors;
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 4);
  EXPECT_NE(result.output.find("FAULTY FLOPPY DISK - PLEASE USE ANOTHER"), std::string::npos)
      << result.output;
  EXPECT_EQ(ChangedPaths(board_, ContentsOf(tree_.Root())), std::vector<std::string>{});
}

// What opening the report refused stays refused (failure 70, its screen,
// nothing changed, nothing left): a folder by the report's name, and an
// older report that this user may not write, in a folder it may. The
// program runs as another user when the tests run as root, whom file modes
// do not stop.
struct RefusedCase {
  const char* name;
  std::function<void(const std::string& report)> arrange;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedNameTest : public TakeOverTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNameTest, IsFailureSeventyAndLeavesEverythingAsItWas) {
  const std::string no_user = WhyNoUnprivilegedUser();
  if (!no_user.empty()) GTEST_SKIP() << no_user;
  // The board's folder is that user's to write in: only the report is refused.
  OpenToUnprivilegedUser(tree_.Root());
  GetParam().arrange(Report());
  const TreeContents before = ContentsOf(tree_.Root());
  const UnprivilegedProgram program;
  if (HasFailure()) return;
  const ProgramResult result =
      RunProgram(program.Run({.arguments = {"3"}, .directory = tree_.Root(), .input = "x"}));
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 4) << result.output << result.errors;
  EXPECT_NE(result.output.find("DOS REFUSES ACCESS TO TARGET FILE - CHECK DIRECTORY"),
            std::string::npos)
      << result.output;
  EXPECT_NE(
      result.errors.find("rolstat: cannot write CONF003.RPT: access is refused (failure 70)\n"),
      std::string::npos)
      << result.errors;
  EXPECT_EQ(ChangedPaths(before, ContentsOf(tree_.Root())), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    testing::Values(
        RefusedCase{"Folder",
                    [](const std::string& report) { std::filesystem::create_directory(report); }},
        RefusedCase{"ReadOnlyReport",
                    [](const std::string& report) {
                      {
                        std::ofstream older(report, std::ios::binary);
                        older << "older report\r\n";
                      }
                      chmod(report.c_str(), 0444);
                    }},
        // A second name changes nothing: the file is the
        // same, and this user may not write it.
        RefusedCase{"ReadOnlyReportOfTwoNames",
                    [](const std::string& report) {
                      {
                        std::ofstream older(report, std::ios::binary);
                        older << "older report\r\n";
                      }
                      chmod(report.c_str(), 0444);
                      const std::string second = report.substr(0, report.rfind('/')) + "/OLDER.RPT";
                      ASSERT_EQ(link(report.c_str(), second.c_str()), 0) << strerror(errno);
                    }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Root may write a read-only report, so for root it is replaced, as it was
// written over before.
TEST_F(TakeOverTest, ForRootAReadOnlyReportIsReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may write a read-only report";
  tree_.AddFile("CONF003.RPT", "older report\r\n");
  chmod(Report().c_str(), 0444);
  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree_.Root()});
  ExpectReportOfItsOwn(result);
}

}  // namespace
}  // namespace rolstat
