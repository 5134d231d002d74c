// DOS names on a Windows host are its own names: drive letters, "\",
// case-blind matching and the current drive are the system's, PATH is split
// at ";" (the search along it is in LocateDataFileContract), ROLSTAT_DRIVE_X
// maps a drive to a folder, and names from the board's files are code page
// 437.

#include "platform/windows/windows_dos_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/locate_data_file.h"
#include "data/file_request.h"
#include "fakes/fake_environment.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_text.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

// Host variables held in a map, as the system would give them.
WindowsDosNames::Lookup Variables(std::map<std::wstring, std::wstring> values) {
  return [values](const std::wstring& name) -> std::optional<std::wstring> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// The tree's root as the DOS text a user would write: backslashes only.
std::string DosTextOf(const std::string& host_path) {
  std::string text = host_path;
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

TEST(WindowsDosNames, NamesAreTheHostsOwnUnlessTheirDriveIsMapped) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  WindowsDosNames names(
      Variables({{L"ROLSTAT_DRIVE_C", L"D:\\copy\\"}, {L"ROLSTAT_DRIVE_E", L""}}));
  ASSERT_EQ(names.CurrentDrive(), 3) << "the scratch tree is not on drive C";
  struct Case {
    const char* dos_name;
    const char* host_path;
  };
  const Case cases[] = {
      {"C:\\WC30\\USERS\\ALLUSERS.DAT", "D:\\copy\\WC30\\USERS\\ALLUSERS.DAT"},
      {"c:/wc30/users/", "D:\\copy\\wc30/users/"},
      {"C:USERS\\", "D:\\copy\\USERS\\"},
      {"\\WC30\\MSGS\\", "D:\\copy\\WC30\\MSGS\\"},  // on the current drive, C
      {"D:\\WC30\\MSGS\\MSG007.DAT", "D:\\WC30\\MSGS\\MSG007.DAT"},
      {"E:\\WC30", "E:\\WC30"},                        // mapped to nothing: as written
      {"USERS\\ALLUSERS.DAT", "USERS\\ALLUSERS.DAT"},  // relative: the system's
      {"\\\\server\\board\\MAKEWILD.DAT", "\\\\server\\board\\MAKEWILD.DAT"},
      {"C:\\CAF\x82\\\xc9\xcd.DAT", "D:\\copy\\CAF\xc3\xa9\\\xe2\x95\x94\xe2\x95\x90.DAT"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(names.HostPathOf(c.dos_name), c.host_path) << c.dos_name;
  EXPECT_EQ(names.PathSeparator(), ';');
}

TEST(WindowsDosNames, ANameWithAnAccentFromTheBoardsFilesIsFound) {
  HostTree tree;
  tree.AddDirectory("board");
  const std::wstring folder = WideOfUtf8(tree.Path("board")) + L"\\Caf\u00e9";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring file = folder + L"\\ALLUSERS.DAT";
  HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(made, "users", 5, &written, nullptr);
  ::CloseHandle(made);

  WindowsFileSystem files;
  FakeEnvironment environment;
  WindowsDosNames names(Variables({{L"ROLSTAT_DRIVE_C", WideOfUtf8(tree.Path("board"))}}));
  FileAccess access{files, environment, names, {}, {}};
  // As the user file's name reads in MAKEWILD.DAT: code page 437, in
  // another case than on the disk.
  access.request.Name = "C:\\CAF\x82\\allusers.dat";
  CountMatches(access);
  EXPECT_EQ(access.request.MatchCount, 1);
  uint16_t handle = 0;
  access.request.Operation = 0;
  OpenOrClose(access, handle);
  ASSERT_EQ(access.request.ErrorCode, 0);
  access.buffer.assign(5, ' ');
  access.request.Position = 0;
  access.request.Count = 5;
  TransferAt(access, handle);
  EXPECT_EQ(std::string(access.buffer.begin(), access.buffer.end()), "users");
}

TEST(WindowsDosNames, TheCurrentDriveAndDirectoryAreTheSystems) {
  HostTree tree;
  tree.AddDirectory("bbs/data");
  ScopedCurrentDirectory inside(tree.Path("bbs/data"));
  WindowsFileSystem files;
  FakeEnvironment environment;
  WindowsDosNames names(Variables({}));
  FileAccess access{files, environment, names, {}, {}};
  access.request.Operation = 1;
  DirectoryOp(access);
  const std::string expected = DosTextOf(std::filesystem::current_path().string()).substr(3);
  ASSERT_LT(expected.size(), 64u) << "the scratch tree lies too deep for this test";
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(access.request.Drive, 3);
  EXPECT_EQ(access.request.DirText.substr(0, expected.size() + 1), expected + '\0');
}

TEST(WindowsDosNames, PathIsSplitAtSemicolons) {
  HostTree tree;
  tree.AddFile("board/MAKEWILD.DAT", "");
  WindowsFileSystem files;
  const std::string board = DosTextOf(tree.Path("board"));
  FakeEnvironment environment{{"PATH", "C:\\no-such-folder:x;" + board}};
  WindowsDosNames names(Variables({}));
  FileAccess access{files, environment, names, {}, {}};
  access.request.Name = "MAKEWILD.DAT";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(access.request.DirText.substr(0, board.size() + 1), board + '\0');
}

TEST(WindowsDosNames, PathIsReadAsWindowsReadsIt) {
  HostTree tree;
  tree.AddDirectory("run");
  ScopedCurrentDirectory inside(tree.Path("run"));
  const std::string current = DosTextOf(std::filesystem::current_path().string());
  const std::string parent = current.substr(0, current.rfind('\\'));
  WindowsDosNames names(Variables({}));
  struct Case {
    std::string path;
    std::vector<std::string> elements;
  };
  const Case cases[] = {
      {"C:\\DOS;D:\\BBS\\", {"C:\\DOS", "D:\\BBS\\"}},
      {"\"C:\\My Board\";C:\\DOS", {"C:\\My Board", "C:\\DOS"}},
      {"\"C:\\a;b\";C:\\c", {"C:\\a;b", "C:\\c"}},  // a quoted ";" is the folder's
      {"C:\\\"My\" Board", {"C:\\My Board"}},
      {"C:/My Board/;\\BBS", {"C:\\My Board\\", "\\BBS"}},
      {"\\\\server\\board", {"\\\\server\\board"}},
      {"bbs;..\\bbs;.", {current + "\\bbs", parent + "\\bbs", current}},
      // Empty elements stay, for the search to stop at.
      {"C:\\DOS;;C:\\BBS", {"C:\\DOS", "", "C:\\BBS"}},
      {";C:\\BBS", {"", "C:\\BBS"}},
      {"C:\\BBS;", {"C:\\BBS", ""}},
      {"\"\";C:\\BBS", {"", "C:\\BBS"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(names.PathElements(c.path), c.elements) << c.path;
}

// A board in a folder whose name has a blank and an accent, found from
// another folder along PATH written each way Windows takes it.
TEST(WindowsDosNames, ABoardOnPathIsFoundHoweverWindowsWritesTheElement) {
  HostTree tree;
  tree.AddDirectory("run");
  const std::wstring board = WideOfUtf8(tree.Root()) + L"\\Caf\u00e9 Board";
  ASSERT_TRUE(CreateDirectoryW(board.c_str(), nullptr));
  const std::wstring file = board + L"\\MAKEWILD.DAT";
  HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  ::CloseHandle(made);
  ScopedCurrentDirectory inside(tree.Path("run"));
  const std::string folder = DosTextOf(Cp437OfWide(board));
  std::string slashed = folder;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  const std::string elements[] = {"\"" + folder + "\"", slashed, "..\\Caf\x82 Board",
                                  "\"../Caf\x82 Board/\""};
  for (const std::string& element : elements) {
    WindowsFileSystem files;
    FakeEnvironment environment{{"PATH", "C:\\no-such-folder;" + element}};
    WindowsDosNames names(Variables({}));
    FileAccess access{files, environment, names, {}, {}};
    const std::optional<std::string> located = LocateDataFile(access, "MAKEWILD.DAT");
    ASSERT_TRUE(located) << element;
    access.request.Name = *located;
    CountMatches(access);
    EXPECT_EQ(access.request.MatchCount, 1) << element << " gave " << *located;
  }
  // An empty element before the board's still ends the search.
  WindowsFileSystem files;
  FakeEnvironment environment{{"PATH", "C:\\no-such-folder;;\"" + folder + "\""}};
  WindowsDosNames names(Variables({}));
  FileAccess access{files, environment, names, {}, {}};
  EXPECT_EQ(LocateDataFile(access, "MAKEWILD.DAT"), std::nullopt);
}

}  // namespace
}  // namespace rolstat
