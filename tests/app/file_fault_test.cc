// Every data-file call of a whole run, made to fail one at a time: each run
// ends at once on the file-error screen with that call's code, and leaves
// everything else as it stood when the call was made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "console/live_figure.h"
#include "makeboard/board_date.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// Conference 0 puts its description record at byte 0, so the description
// file is rewound as well as the configuration and user files: every kind
// of call the run makes, on every file it reads.
board::Board FaultBoard() {
  return SmallBoard{.name = "Harbour Lights",
                    .highest_conference = 5,
                    .conference = 0,
                    .description = "General",
                    .messages = {{.number = 20, .date = board::DayNumberOf(1993, 6, 1)},
                                 {.text_block = true},
                                 {.number = 21, .date = board::DayNumberOf(1993, 6, 2)},
                                 {.number = 22,
                                  .date = board::DayNumberOf(1993, 6, 3),
                                  .status = board::kStatusDeleted}},
                    .users = {Reader("Ann Lee", 0, 21),
                              Reader("Bo Dahl", 0, 3),
                              {.name = "Cy Ode", .joined = {1}},
                              Reader("Di Fox", 0, 20)},
                    .user_record_size = 1024}
      .Build();
}

constexpr const char* kConfigPath = "/board/MAKEWILD.DAT";
constexpr const char* kDescPath = "/board/CONFDESC.DAT";
constexpr const char* kMessagePath = "/board/MSGS/MSG000.DAT";
constexpr const char* kUserPath = "/board/USERS/ALLUSERS.DAT";
constexpr const char* kFileNames[] = {"MAKEWILD.DAT", "CONFDESC.DAT", "MSG000.DAT", "ALLUSERS.DAT"};

// The fake file system behind a forwarding layer that keeps the screen as it
// stood at each data-file call (live figures written in, as a frame would
// show it), so that a failing call's final screen can be held against the
// moment it failed.
class ScreenAtEachCall : public FileSystem {
 public:
  explicit ScreenAtEachCall(FakeFileSystem& files) : files_(files) {}
  void Watch(const Console* console) { console_ = console; }
  const std::vector<Screen>& screens() const { return screens_; }

  EntryKind Kind(const std::string& path) override { return files_.Kind(path); }
  std::vector<std::string> List(const std::string& path) override { return files_.List(path); }
  std::string CurrentDirectory() override { return files_.CurrentDirectory(); }
  int Open(const std::string& path, uint16_t& handle) override {
    Keep();
    return files_.Open(path, handle);
  }
  int SizeAndRewind(uint16_t handle, int64_t& size) override {
    Keep();
    return files_.SizeAndRewind(handle, size);
  }
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override {
    Keep();
    return files_.Read(handle, position, count, most, scratch, got);
  }
  int Close(uint16_t handle) override {
    Keep();
    return files_.Close(handle);
  }

 private:
  void Keep() { screens_.push_back(SettledScreen(*console_)); }

  FakeFileSystem& files_;
  const Console* console_ = nullptr;
  std::vector<Screen> screens_;
};

// A BoardRun's fakes and board, run through ScreenAtEachCall.
struct WatchedRun {
  explicit WatchedRun(const board::Board& board) {
    fakes.Install(board);
    files.Watch(&state.console);
  }
  int Run(const std::string& argument_text) {
    state.argument_text = argument_text;
    return RunSequence(state);
  }
  std::string Row(int row, int first = 1, int last = 80) const {
    std::string text;
    for (int c = first; c <= last; ++c)
      text += static_cast<char>(state.console.screen.At(row, c).code);
    return text;
  }

  BoardRun fakes;
  ScreenAtEachCall files{fakes.files};
  Platform platform{fakes.terminal, fakes.keyboard,    fakes.speaker, fakes.clock,
                    files,          fakes.environment, fakes.names,   fakes.report};
  RunState state{platform};
};

// The whole content of `path`, read back through the file system.
std::string ContentOf(FakeFileSystem& files, const std::string& path) {
  uint16_t handle = 0;
  if (files.Open(path, handle) != 0) return "(cannot open)";
  int64_t size = 0;
  files.SizeAndRewind(handle, size);
  std::string bytes(static_cast<size_t>(size), '\0');
  ReadBytes got;
  files.Read(handle, 0, bytes.size(), 1, reinterpret_cast<uint8_t*>(bytes.data()), got);
  files.Close(handle);
  return std::string(reinterpret_cast<const char*>(got.data), got.size);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The name of the file a log line such as "Read /board/CONFDESC.DAT at -1
// count 600" is about (opens log the name as given, the rest the full path).
std::string FileOfCall(const std::string& line) {
  const size_t start = line.find(' ') + 1;
  const size_t end = line.find(' ', start);
  const std::string path =
      line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
}

TEST(FileFault, TheCleanRunMakesEveryKindOfCallOnEveryFile) {
  WatchedRun run(FaultBoard());
  ASSERT_EQ(run.Run("0"), kExitComplete);
  const std::vector<std::string>& log = run.fakes.files.Log();
  auto made = [&](const std::string& kind, const std::string& file) {
    for (const std::string& line : log) {
      if (StartsWith(line, kind + " ") && FileOfCall(line) == file) return true;
    }
    return false;
  };
  for (const std::string file : kFileNames) {
    EXPECT_TRUE(made("Open", file)) << file;
    EXPECT_TRUE(made("Read", file)) << file;
    EXPECT_TRUE(made("Close", file)) << file;
    // The message scan starts at block 1 and never needs its file rewound.
    EXPECT_EQ(made("SizeAndRewind", file), file != "MSG000.DAT") << file;
  }
  EXPECT_EQ(static_cast<int>(run.files.screens().size()), run.fakes.files.OperationCount());
}

TEST(FileFault, EachFailingCallEndsOnItsCodeAndChangesNothingElse) {
  const board::Board board = FaultBoard();
  WatchedRun clean(board);
  ASSERT_EQ(clean.Run("0"), kExitComplete);
  const std::vector<std::string> clean_log = clean.fakes.files.Log();
  const std::string clean_report = clean.fakes.report.bytes();
  const int calls = clean.fakes.files.OperationCount();
  ASSERT_GT(calls, 20);

  const int codes[] = {2, 258, 261, 339, 12};
  for (int k = 1; k <= calls; ++k) {
    const int code = codes[k % 5];
    const std::string& failing = clean_log[static_cast<size_t>(k - 1)];
    SCOPED_TRACE("call " + std::to_string(k) + " \"" + failing + "\" fails with " +
                 std::to_string(code));
    WatchedRun run(board);
    run.fakes.files.FailOperation(k, code);
    ASSERT_EQ(run.Run("0"), kExitFileError);

    const std::string ecode = "ECode error: " + std::to_string(code) + ", Element: 0";
    const int first = 40 - static_cast<int>(ecode.size()) / 2;
    EXPECT_EQ(run.Row(22, first, first + static_cast<int>(ecode.size()) - 1), ecode);
    EXPECT_EQ(run.Row(21, 2, 78), std::string(77, ' '));
    EXPECT_EQ(run.Row(23, 2, 78), std::string(77, ' '));

    // Rows 1-5: the frame as a finished run shows it; every row outside
    // 21-23 exactly as it stood when the call failed, so no later step's
    // text and no colour of a later step appears.
    const Screen& at_call = clean.files.screens()[static_cast<size_t>(k - 1)];
    const Screen& final_screen = run.state.console.screen;
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(final_screen.cells[row - 1], clean.state.console.screen.cells[row - 1])
          << "row " << row;
    }
    for (int row = 1; row <= 25; ++row) {
      if (row >= 21 && row <= 23) continue;
      EXPECT_EQ(final_screen.cells[row - 1], at_call.cells[row - 1]) << "row " << row;
    }
    if (FileOfCall(failing) != "MAKEWILD.DAT" || StartsWith(failing, "Close")) {
      EXPECT_NE(run.Row(6).find("Harbour Lights"), std::string::npos);
    }
    EXPECT_EQ(final_screen.row, 24);
    EXPECT_EQ(final_screen.column, 1);
    EXPECT_TRUE(run.fakes.speaker.tones().empty());
    EXPECT_EQ(run.fakes.clock.paused(), 0.0);
    EXPECT_EQ(run.fakes.terminal.finishes(), 1);

    // Nothing is retried: the calls are the clean run's up to the failing
    // one; after it only Shutdown's close of a configuration that is open.
    std::vector<std::string> log = run.fakes.files.Log();
    ASSERT_GE(log.size(), static_cast<size_t>(k));
    EXPECT_TRUE(std::equal(log.begin(), log.begin() + k, clean_log.begin()));
    std::vector<std::string> after(log.begin() + k, log.end());
    if (FileOfCall(failing) == "MAKEWILD.DAT" && !StartsWith(failing, "Open")) {
      EXPECT_EQ(after, std::vector<std::string>{std::string("Close ") + kConfigPath});
    } else {
      EXPECT_TRUE(after.empty());
    }

    // The report exists only once the user file is being read, and keeps
    // what was written before the failure.
    if (FileOfCall(failing) == "ALLUSERS.DAT") {
      EXPECT_TRUE(run.fakes.report.created());
      EXPECT_FALSE(run.fakes.report.IsOpen());
      const std::string& bytes = run.fakes.report.bytes();
      EXPECT_TRUE(StartsWith(clean_report, bytes));
      EXPECT_NE(bytes.find("LIST OF USERS JOINED TO CONFERENCE # 000"), std::string::npos);
      EXPECT_EQ(bytes.find("SUMMARY STATISTICS"), std::string::npos);
    } else {
      EXPECT_FALSE(run.fakes.report.created());
    }

    EXPECT_EQ(ContentOf(run.fakes.files, kConfigPath), board::ConfigFileBytes(board.config));
    EXPECT_EQ(ContentOf(run.fakes.files, kDescPath), board::DescFileBytes(board.conferences));
    EXPECT_EQ(ContentOf(run.fakes.files, kMessagePath),
              board::MessageFileBytes(board.conferences[0].messages));
    EXPECT_EQ(ContentOf(run.fakes.files, kUserPath), board::UserFileBytes(board.users));
  }
}

}  // namespace
}  // namespace rolstat
