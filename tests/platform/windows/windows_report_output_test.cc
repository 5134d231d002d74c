// The report file on a Windows host: a name that cannot be created fails
// with the POSIX side's number and leaves nothing behind; names are code
// page 437; a link by the report's name is replaced by a file of the
// report's own and what it points to keeps its bytes. What every host's
// report output does is the contract's
// (tests/platform/report_output_contract_test.cc).

#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/windows/windows_text.h"
#include "support/host_report.h"
#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// The names in the folder `path`.
std::vector<std::string> NamesIn(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether this system's rename replaces a file that another handle holds
// open, sharing its deletion (Windows 10 on; Wine 8 has no such rename).
bool RenameReplacesHeldFiles() {
  HostTree tree;
  tree.AddFile("HELD", "held");
  tree.AddFile("MOVED", "moved");
  HANDLE held = CreateFileW(WideOfUtf8(tree.Path("HELD")).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  HANDLE moved = CreateFileW(WideOfUtf8(tree.Path("MOVED")).c_str(), DELETE, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  const std::wstring target = WideOfUtf8(tree.Path("HELD"));
  std::vector<unsigned char> block(offsetof(FILE_RENAME_INFO, FileName) +
                                   (target.size() + 1) * sizeof(wchar_t));
  const DWORD flags = 0x3;  // replace, with the semantics of POSIX
  std::memcpy(block.data(), &flags, sizeof flags);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
  const bool replaced =
      SetFileInformationByHandle(moved, static_cast<FILE_INFO_BY_HANDLE_CLASS>(22), block.data(),
                                 static_cast<DWORD>(block.size())) != 0;
  CloseHandle(moved);
  CloseHandle(held);
  return replaced;
}

// Another program (a viewer left open) holds the older report: shared for
// deleting, it is replaced where the system's rename can, and the viewer
// keeps what it had; elsewhere it is refused, but not as in use. Shared
// with no one who would delete it, it is refused as in use by that program.
struct HeldCase {
  const char* name;
  DWORD share;
  bool replaceable;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldReportTest : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldReportTest, IsReplacedOnlyWhereTheHolderSharesDeleting) {
  const HeldCase& c = GetParam();
  const bool replaced = c.replaceable && RenameReplacesHeldFiles();
  if (c.replaceable && !replaced) std::cout << "this system's rename cannot replace a held file\n";
  HostTree tree;
  tree.AddFile("CONF003.RPT", "old");
  ScopedCurrentDirectory inside(tree.Root());
  HANDLE viewer = CreateFileW(WideOfUtf8(tree.Path("CONF003.RPT")).c_str(), GENERIC_READ, c.share,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  {
    WindowsReportOutput report;
    const int created = report.Create("CONF003.RPT");
    if (replaced) {
      ASSERT_EQ(created, 0);
      EXPECT_EQ(report.Write("new"), 0);
      EXPECT_EQ(report.Flush(), 0);
      EXPECT_EQ(report.ConfirmName(), 0);
      EXPECT_EQ(report.Close(), 0);
    } else {
      EXPECT_EQ(created, kReportRefused);
      EXPECT_EQ(report.InUse(), !c.replaceable);
    }
  }
  char held[8] = {};
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(viewer, held, sizeof held, &got, nullptr));
  EXPECT_EQ(std::string(held, got), "old") << "the viewer's file changed under it";
  CloseHandle(viewer);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF003.RPT")), replaced ? "new" : "old");
  EXPECT_EQ(NamesIn(tree.Root()), std::vector<std::string>{"CONF003.RPT"});
}

INSTANTIATE_TEST_SUITE_P(
    Holders, HeldReportTest,
    testing::Values(HeldCase{"SharingEverything",
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
                    HeldCase{"SharingReadingAndWriting", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                    HeldCase{"SharingNothing", 0, false}),
    [](const testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

TEST(WindowsReportOutput, NamesAreCodePage437) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  WindowsReportOutput report;
  ASSERT_EQ(report.Create("CAF\x82.RPT"), 0);
  EXPECT_EQ(report.Close(), 0);
  const std::wstring expected = WideOfUtf8(tree.Root()) + L"\\CAF\u00c9.RPT";  // case-blind
  EXPECT_NE(GetFileAttributesW(expected.c_str()), INVALID_FILE_ATTRIBUTES);
}

std::wstring WidePath(const HostTree& tree, const std::string& relative) {
  std::wstring path = WideOfUtf8(tree.Path(relative));
  for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
  return path;
}

// A symbolic link, if this host makes one: Wine's CreateSymbolicLinkW makes
// none and says it did, so the link itself is looked for.
bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target, DWORD flags) {
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                           flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    CreateSymbolicLinkW(link.c_str(), target.c_str(), flags);  // a host that knows no such flag
  }
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// board\MSGS\MSG007.DAT and outside\NOTES.TXT; the report is made in board.
void AddLinkTreeFiles(HostTree& tree) {
  tree.AddFile("board/MSGS/MSG007.DAT", std::string(3000, 'm'));
  tree.AddFile("outside/NOTES.TXT", "the operator's own notes\r\n");
}

struct WindowsLinkCase {
  const char* name;
  // Makes board\CONF007.RPT a link; false when this host makes no such link.
  std::function<bool(const HostTree&)> arrange;
  // The file the link points to, below the tree; "" when it is not there.
  const char* target_file;
  const char* target_absent;  // a name the link points to that must not come to be
};
void PrintTo(const WindowsLinkCase& c, std::ostream* os) { *os << c.name; }

class WindowsReportLinkTest : public testing::TestWithParam<WindowsLinkCase> {};

TEST_P(WindowsReportLinkTest, TheLinkIsReplacedAndWhatItPointsToKeepsItsBytes) {
  const WindowsLinkCase& c = GetParam();
  HostTree tree;
  AddLinkTreeFiles(tree);
  if (!c.arrange(tree)) GTEST_SKIP() << "this host makes no such link";
  const std::string target_before =
      *c.target_file ? board::reader::FileBytes(tree.Path(c.target_file)) : std::string();
  const std::string notes = board::reader::FileBytes(tree.Path("outside/NOTES.TXT"));
  const std::string messages = board::reader::FileBytes(tree.Path("board/MSGS/MSG007.DAT"));
  {
    ScopedCurrentDirectory inside(tree.Path("board"));
    WindowsReportOutput report;
    ASSERT_EQ(report.Create("CONF007.RPT"), 0);
    EXPECT_EQ(report.Write("report\r\n"), 0);
    EXPECT_EQ(report.Close(), 0);
  }
  if (*c.target_file) {
    EXPECT_EQ(board::reader::FileBytes(tree.Path(c.target_file)), target_before);
  }
  if (*c.target_absent) {
    EXPECT_FALSE(std::filesystem::exists(tree.Path(c.target_absent)));
  }
  EXPECT_EQ(board::reader::FileBytes(tree.Path("outside/NOTES.TXT")), notes);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("board/MSGS/MSG007.DAT")), messages);
  EXPECT_TRUE(IsFileOfItsOwn(tree.Path("board/CONF007.RPT")));
  EXPECT_EQ(board::reader::FileBytes(tree.Path("board/CONF007.RPT")), "report\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Links, WindowsReportLinkTest,
    testing::Values(WindowsLinkCase{"HardLinkToTheMessageFile",
                                    [](const HostTree& tree) {
                                      return CreateHardLinkW(
                                                 WidePath(tree, "board/CONF007.RPT").c_str(),
                                                 WidePath(tree, "board/MSGS/MSG007.DAT").c_str(),
                                                 nullptr) != 0;
                                    },
                                    "board/MSGS/MSG007.DAT", ""},
                    WindowsLinkCase{"HardLinkToAFileOutside",
                                    [](const HostTree& tree) {
                                      return CreateHardLinkW(
                                                 WidePath(tree, "board/CONF007.RPT").c_str(),
                                                 WidePath(tree, "outside/NOTES.TXT").c_str(),
                                                 nullptr) != 0;
                                    },
                                    "outside/NOTES.TXT", ""},
                    // The symbolic links: made where the host makes them (not under Wine).
                    WindowsLinkCase{"SymbolicLinkToAFileOutside",
                                    [](const HostTree& tree) {
                                      return MakeSymbolicLink(WidePath(tree, "board/CONF007.RPT"),
                                                              WidePath(tree, "outside/NOTES.TXT"),
                                                              0);
                                    },
                                    "outside/NOTES.TXT", ""},
                    WindowsLinkCase{"DanglingSymbolicLink",
                                    [](const HostTree& tree) {
                                      return MakeSymbolicLink(WidePath(tree, "board/CONF007.RPT"),
                                                              WidePath(tree, "outside/NEW.RPT"), 0);
                                    },
                                    "", "outside/NEW.RPT"},
                    // Removed as the link it is, never as the folder it points to.
                    WindowsLinkCase{"DirectorySymbolicLink",
                                    [](const HostTree& tree) {
                                      return MakeSymbolicLink(WidePath(tree, "board/CONF007.RPT"),
                                                              WidePath(tree, "outside"),
                                                              SYMBOLIC_LINK_FLAG_DIRECTORY);
                                    },
                                    "outside/NOTES.TXT", ""}),
    [](const testing::TestParamInfo<WindowsLinkCase>& info) { return info.param.name; });

struct RefusedNameCase {
  const char* name;
  // Puts something in the way of CONF007.RPT; gives back what to close afterwards.
  std::function<HANDLE(const HostTree&)> arrange;
};
void PrintTo(const RefusedNameCase& c, std::ostream* os) { *os << c.name; }

class WindowsRefusedReportTest : public testing::TestWithParam<RefusedNameCase> {};

// A report that cannot be made is failure 70, as opening it would have
// been, and leaves no file of the program's own beside it.
TEST_P(WindowsRefusedReportTest, IsFailureSeventyAndLeavesNothingBehind) {
  HostTree tree;
  tree.AddFile("MSG007.DAT", "board bytes");
  HANDLE held = GetParam().arrange(tree);
  const std::vector<std::string> before = NamesIn(tree.Root());
  {
    ScopedCurrentDirectory inside(tree.Root());
    WindowsReportOutput report;
    EXPECT_EQ(report.Create("CONF007.RPT"), kReportRefused);
    EXPECT_FALSE(report.IsOpen());
  }
  if (held != nullptr) CloseHandle(held);
  EXPECT_EQ(NamesIn(tree.Root()), before);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("MSG007.DAT")), "board bytes");
  SetFileAttributesW(WidePath(tree, "CONF007.RPT").c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsRefusedReportTest,
    testing::Values(RefusedNameCase{"ReadOnlyReport",
                                    [](const HostTree& tree) -> HANDLE {
                                      std::filesystem::copy_file(tree.Path("MSG007.DAT"),
                                                                 tree.Path("CONF007.RPT"));
                                      SetFileAttributesW(WidePath(tree, "CONF007.RPT").c_str(),
                                                         FILE_ATTRIBUTE_READONLY);
                                      return nullptr;
                                    }},
                    // A second name changes nothing: the file is read-only all the same.
                    RefusedNameCase{"ReadOnlyReportOfTwoNames",
                                    [](const HostTree& tree) -> HANDLE {
                                      std::filesystem::copy_file(tree.Path("MSG007.DAT"),
                                                                 tree.Path("CONF007.RPT"));
                                      EXPECT_TRUE(CreateHardLinkW(
                                          WidePath(tree, "OLDER.RPT").c_str(),
                                          WidePath(tree, "CONF007.RPT").c_str(), nullptr));
                                      SetFileAttributesW(WidePath(tree, "CONF007.RPT").c_str(),
                                                         FILE_ATTRIBUTE_READONLY);
                                      return nullptr;
                                    }},
                    // Held open by someone who shares it with nobody.
                    RefusedNameCase{"ReportHeldWithoutSharing",
                                    [](const HostTree& tree) -> HANDLE {
                                      std::filesystem::copy_file(tree.Path("MSG007.DAT"),
                                                                 tree.Path("CONF007.RPT"));
                                      return CreateFileW(WidePath(tree, "CONF007.RPT").c_str(),
                                                         GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                                         nullptr);
                                    }}),
    [](const testing::TestParamInfo<RefusedNameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rolstat

namespace rolstat {
namespace {

// A process number that no process has: a child's, once it has ended and
// every handle to it is closed.
DWORD EndedProcessNumber() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_list_tests --gtest_filter=-*";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &child)) {
    return 0;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return child.dwProcessId;
}

std::string OwnPattern(DWORD maker, const std::string& rest) {
  return ".CONF007.RPT." + std::to_string(maker) + rest;
}

// What earlier runs left by the report: only a file of the program's own
// that an ended run left, that nothing holds and that has one name, goes.
TEST(WindowsReportOutput, RemovesOnlyWhatAnEndedRunLeft) {
  const DWORD ended = EndedProcessNumber();
  ASSERT_NE(ended, 0u) << "no child process";
  HostTree tree;
  const std::string dead = OwnPattern(ended, "-0-4711");
  const std::string live = OwnPattern(GetCurrentProcessId(), "-0-1");
  const std::string held = OwnPattern(ended, "-1-1");
  const std::string linked = OwnPattern(ended, "-2-1");
  const std::string other_report = ".CONF008.RPT." + std::to_string(ended) + "-0-1";
  const std::string folder = OwnPattern(ended, "-3-1");
  const std::string longer = OwnPattern(ended, "-0-1.TXT");
  for (const std::string& name : {dead, live, held, other_report, longer}) tree.AddFile(name, "x");
  tree.AddFile("NOTES.TXT", "notes");
  ASSERT_TRUE(CreateHardLinkW(WidePath(tree, linked).c_str(), WidePath(tree, "NOTES.TXT").c_str(),
                              nullptr));
  tree.AddDirectory(folder);
  // Its maker still holds it, sharing no deleting, as a live run does.
  HANDLE holder =
      CreateFileW(WidePath(tree, held).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  {
    ScopedCurrentDirectory inside(tree.Root());
    WindowsReportOutput report;
    ASSERT_EQ(report.Create("CONF007.RPT"), 0);
    EXPECT_EQ(report.Close(), 0);
  }
  CloseHandle(holder);
  std::vector<std::string> expected = {"CONF007.RPT", "NOTES.TXT", folder, held,
                                       linked,        live,        longer, other_report};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(tree.Root()), expected);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("NOTES.TXT")), "notes");
}

}  // namespace
}  // namespace rolstat
