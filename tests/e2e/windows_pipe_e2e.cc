// Runs the Windows build, rolstat.exe, under Wine with its output going to
// a pipe: the final screen as plain text, a stop's line on standard error,
// the usage for -h and /?, a board copied from another machine found
// through the drive mapping, a board found along PATH as Windows writes it,
// and links by the report's name. (How a run is
// started: e2e/windows_e2e.h.)

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/help_and_version.h"
#include "e2e/e2e_board.h"
#include "e2e/screen_text.h"
#include "e2e/windows_e2e.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

// Output to a pipe: the final screen once, as plain text, the control bytes
// of the board name shown as their glyphs.
TEST(WindowsPipeEndToEnd, OutputIsTheFinalScreenAsTwentyFiveLinesOfText) {
  BoardFolder board;
  const ProgramResult result = RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                                           .directory = board.Path(),
                                           .program = Setting("ROLSTAT_WINE"),
                                           .environment = ExampleWineEnvironment()},
                                          kWineTiming.deadline_ms);
  ExpectCompleteRunAsText(result, board);
}

// A run that stops short says why on standard error; the screen on standard
// output is the same as ever.
TEST(WindowsPipeEndToEnd, AStopSaysWhyOnStandardError) {
  HostTree empty;
  const ProgramResult stopped = RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                                            .directory = empty.Root(),
                                            .input = "",
                                            .program = Setting("ROLSTAT_WINE"),
                                            .environment = ExampleWineEnvironment()},
                                           kWineTiming.deadline_ms);
  ASSERT_TRUE(stopped.exited) << stopped.signal;
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(ProgramErrors(stopped.errors),
            "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
  const std::vector<std::string> lines = ScreenLines(stopped.output);
  ASSERT_EQ(lines.size(), 25u) << stopped.output;
  EXPECT_EQ(lines[11], WithoutTrailingBlanks(Inside(
                           5, U"ERROR! MAKEWILD.DAT not found.  Is it in the current path?")));

  BoardFolder board;
  const ProgramResult out_of_range =
      RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "99"},
                  .directory = board.Path(),
                  .input = "",
                  .program = Setting("ROLSTAT_WINE"),
                  .environment = ExampleWineEnvironment()},
                 kWineTiming.deadline_ms);
  ASSERT_TRUE(out_of_range.exited) << out_of_range.signal;
  EXPECT_EQ(out_of_range.status, 4);
  EXPECT_EQ(ProgramErrors(out_of_range.errors),
            "rolstat: Conference 99 out of range.  Maximum is 20.\n");
}

// -h and, as the system's own programs take it, /? give the usage.
TEST(WindowsPipeEndToEnd, HelpAnswersToDashHAndSlashQuestionMark) {
  HostTree tree;
  for (const char* argument : {"--help", "-h", "/?"}) {
    const ProgramResult result =
        RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), argument},
                    .directory = tree.Root(),
                    .input = "",
                    .program = Setting("ROLSTAT_WINE"),
                    .environment = ExampleWineEnvironment()},
                   kWineTiming.deadline_ms);
    ASSERT_TRUE(result.exited) << argument;
    EXPECT_EQ(result.status, 0) << argument;
    std::string output = result.output;
    std::erase(output, '\r');
    EXPECT_EQ(output, UsageText()) << argument;
  }
}

// A board copied from another machine: its files name their folders on
// drive C, which ROLSTAT_DRIVE_C maps to the folder the board now lies in,
// through Wine's drive Z: (the POSIX root); the message folder's name holds
// a code page 437 é. The report is the worked example all the same.
TEST(WindowsPipeEndToEnd, StoredDrivePathsAreFoundThroughTheDriveMapping) {
  board::Board copied = ReportExampleBoard();
  copied.config.user_path = "C:\\WC30\\USERS\\";
  for (board::ConferenceEntry& conference : copied.conferences) {
    conference.message_path = "C:\\WC30\\CAF\x82\\";
  }
  BoardFolder board(copied);
  // The writer names the folder with the stored byte; on this host it is
  // UTF-8, as Wine names it.
  std::filesystem::rename(board.Path() + "/WC30/CAF\x82", board.Path() + "/WC30/CAF\u00e9");
  std::string windows_path = "Z:" + board.Path();
  for (char& c : windows_path) c = c == '/' ? '\\' : c;

  const ProgramResult result =
      RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                  .directory = board.Path(),
                  .program = Setting("ROLSTAT_WINE"),
                  .environment = ExampleWineEnvironment({"ROLSTAT_DRIVE_C=" + windows_path})},
                 kWineTiming.deadline_ms);
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReportAtTheExamplesTime(board.Read("CONF007.RPT")), ExampleReport());
}

// The board in a folder named "Café Board", run from a folder beside it and
// found along PATH (Wine's WINEPATH comes first in it) however Windows
// writes the element: quoted, with forward slashes, relative to the current
// folder. An empty element before it still ends the search.
TEST(WindowsPipeEndToEnd, ABoardOnPathIsFoundAsWindowsWritesTheFolder) {
  board::Board copied = ReportExampleBoard();
  copied.config.user_path = "C:\\WC30\\USERS\\";
  for (board::ConferenceEntry& conference : copied.conferences) {
    conference.message_path = "C:\\WC30\\MSGS\\";
  }
  const BoardFolder made(copied);
  HostTree tree;
  tree.AddDirectory("run");
  const std::string folder = tree.Root() + "/Caf\u00e9 Board";
  std::filesystem::copy(made.Path(), folder, std::filesystem::copy_options::recursive);
  std::string windows_folder = "Z:" + folder;
  for (char& c : windows_folder) c = c == '/' ? '\\' : c;

  struct Case {
    std::string path;
    int status;
  };
  const Case cases[] = {
      {"\"" + windows_folder + "\"", 0},
      {"Z:" + folder, 0},
      {"..\\Caf\u00e9 Board", 0},
      {"\"../Caf\u00e9 Board/\"", 0},
      {"Z:\\no-such-folder;;\"" + windows_folder + "\"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::filesystem::remove(tree.Path("run/CONF007.RPT"));
    const ProgramResult result = RunProgram(
        {.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
         .directory = tree.Path("run"),
         .input = "",
         .program = Setting("ROLSTAT_WINE"),
         .environment =
             ExampleWineEnvironment({"WINEPATH=" + c.path, "ROLSTAT_DRIVE_C=" + windows_folder})},
        kWineTiming.deadline_ms);
    ASSERT_TRUE(result.exited) << result.signal;
    EXPECT_EQ(result.status, c.status) << result.output << ProgramErrors(result.errors);
    if (c.status == 0) {
      std::ifstream in(tree.Path("run/CONF007.RPT"), std::ios::binary);
      const std::string report{std::istreambuf_iterator<char>(in), {}};
      EXPECT_EQ(ReportAtTheExamplesTime(report), ExampleReport());
    } else {
      EXPECT_EQ(ProgramErrors(result.errors),
                "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
    }
  }
}

// A link by the report's name, as Wine shows it. The report's new file is
// renamed over the name, which replaces a hard link and a POSIX symbolic
// link alike as the names they are; a dangling one does not create its
// target. A symbolic link to a folder Wine shows as that folder, and a
// folder by the report's name is refused (failure 70): the link and the
// folder stay as they are.
struct WineLinkCase {
  const char* name;
  // Makes CONF007.RPT in the board's folder a link; `outside` is a folder
  // beside the board.
  void (*arrange)(const BoardFolder& board, const HostTree& outside);
  bool replaced;  // or refused
};

void LinkTo(const std::string& target, const BoardFolder& board) {
  ASSERT_EQ(symlink(target.c_str(), (board.Path() + "/CONF007.RPT").c_str()), 0) << target;
}

const WineLinkCase kWineLinkCases[] = {
    {"HardLinkToTheMessageFile",
     [](const BoardFolder& board, const HostTree&) {
       ASSERT_EQ(link((board.Path() + "/MSGS/MSG007.DAT").c_str(),
                      (board.Path() + "/CONF007.RPT").c_str()),
                 0);
     },
     true},
    {"SymbolicLinkToTheUserFile",
     [](const BoardFolder& board, const HostTree&) { LinkTo("USERS/ALLUSERS.DAT", board); }, true},
    {"SymbolicLinkToAnEmptyFolder",
     [](const BoardFolder& board, const HostTree& outside) {
       LinkTo(outside.Path("EMPTY"), board);
     },
     false},
    {"DanglingSymbolicLink",
     [](const BoardFolder& board, const HostTree& outside) {
       LinkTo(outside.Path("NEW.RPT"), board);
     },
     true},
};

// The runs go side by side: under Wine a key does not cut a refusal's
// 15-second countdown short.
TEST(WindowsPipeEndToEnd, ALinkByTheReportsNameIsReplacedOrRefusedAndNoOtherFileChanges) {
  struct Run {
    BoardFolder board;
    HostTree outside;
    TreeContents board_before;
    TreeContents outside_before;
    std::unique_ptr<ProgramProcess> process;
  };
  std::vector<std::unique_ptr<Run>> runs;
  for (const WineLinkCase& c : kWineLinkCases) {
    auto run = std::make_unique<Run>();
    run->outside.AddFile("NOTES.TXT", "the operator's own notes\r\n");
    run->outside.AddDirectory("EMPTY");
    c.arrange(run->board, run->outside);
    run->board_before = ContentsOf(run->board.Path());
    run->outside_before = ContentsOf(run->outside.Root());
    run->process = std::make_unique<ProgramProcess>(
        ProgramOptions{.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                       .directory = run->board.Path(),
                       .program = Setting("ROLSTAT_WINE"),
                       .environment = ExampleWineEnvironment()});
    runs.push_back(std::move(run));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const WineLinkCase& c = kWineLinkCases[i];
    Run& run = *runs[i];
    SCOPED_TRACE(c.name);
    const ProgramResult result = run.process->Wait(2 * kWineTiming.deadline_ms);
    const std::string report = run.board.Path() + "/CONF007.RPT";
    struct stat info {};
    ASSERT_EQ(lstat(report.c_str(), &info), 0);
    if (c.replaced) {
      ExpectCompleteRunAsText(result, run.board);
      EXPECT_EQ(ChangedPaths(run.board_before, ContentsOf(run.board.Path())),
                std::vector<std::string>{"CONF007.RPT"});
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
    } else {
      ASSERT_TRUE(result.exited) << result.signal;
      EXPECT_EQ(result.status, 4);
      EXPECT_NE(result.output.find("DOS REFUSES ACCESS TO TARGET FILE"), std::string::npos)
          << result.output;
      EXPECT_EQ(ChangedPaths(run.board_before, ContentsOf(run.board.Path())),
                std::vector<std::string>{});
      EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
    EXPECT_EQ(ChangedPaths(run.outside_before, ContentsOf(run.outside.Root())),
              std::vector<std::string>{});
  }
}

// Input that ends at the conference question, from an empty pipe, after a
// digit without Enter, or from NUL: no answer, so no report, the reason on
// standard error and status 6.
TEST(WindowsPipeEndToEnd, InputThatEndsAtTheQuestionMakesNoReport) {
  const std::string exe = Setting("ROLSTAT_WINDOWS_EXE");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
  };
  const Case cases[] = {
      {"an empty pipe", {exe, "abc"}, ""},
      {"a digit without Enter", {exe, "1a"}, "7"},
      {"NUL", {"cmd", "/c", "Z:" + exe + " 7x <NUL"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFolder board;
    const TreeContents before = ContentsOf(board.Path());
    const ProgramResult result = RunProgram({.arguments = c.arguments,
                                             .directory = board.Path(),
                                             .input = c.input,
                                             .program = Setting("ROLSTAT_WINE"),
                                             .environment = ExampleWineEnvironment()},
                                            kWineTiming.deadline_ms);
    ASSERT_FALSE(result.timed_out) << "the run hung at the question";
    ASSERT_TRUE(result.exited) << result.signal;
    EXPECT_EQ(result.status, 6);
    EXPECT_EQ(ProgramErrors(result.errors), "rolstat: No conference number given: input ended.\n");
    const std::vector<std::string> lines = ScreenLines(result.output);
    ASSERT_EQ(lines.size(), 25u) << result.output;
    EXPECT_EQ(lines[11],
              WithoutTrailingBlanks(Inside(5, U"ERROR! No conference number given: input ended.")));
    EXPECT_EQ(ChangedPaths(before, ContentsOf(board.Path())), std::vector<std::string>{});
  }
}

// Keys from a pipe that stays open: the countdown's reason is said as the
// wait begins. Standard error shares standard output's pipe, where the
// final screen comes only after the wait: the reason must stand before it.
TEST(WindowsPipeEndToEnd, APipedCountdownSaysWhyAsTheWaitBegins) {
  BoardFolder board;
  ProgramProcess program({.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", Setting("ROLSTAT_WINE"),
                                        Setting("ROLSTAT_WINDOWS_EXE"), "99"},
                          .directory = board.Path(),
                          .input_kept_open = true,
                          .program = "/bin/sh",
                          .environment = WineEnvironment()});
  ASSERT_TRUE(program.started());
  const std::string reason = "rolstat: Conference 99 out of range.  Maximum is 20.\n";
  ASSERT_TRUE(program.OutputShows(reason, kWineTiming.deadline_ms)) << program.so_far().output;
  const std::string frame_corner = "\u2554";
  EXPECT_EQ(program.so_far().output.find(frame_corner), std::string::npos)
      << "the reason came only after the wait:\n"
      << program.so_far().output;
  program.EndInput();
  const ProgramResult result = program.Wait(kWineTiming.deadline_ms);
  ASSERT_FALSE(result.timed_out) << "the countdown did not end";
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.output.find(reason), result.output.rfind(reason)) << result.output;
  EXPECT_EQ(result.output.find("rolstat: ending in"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(frame_corner), std::string::npos) << result.output;
}

}  // namespace
}  // namespace rolstat
