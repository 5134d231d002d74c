/*
 * Checks the search for a data file, first in the current directory and then along PATH, on
 * in-memory files and on the host's own file system. LocateDataFile turns a search into a name the
 * program can open, and the tests open that name to prove it. FindOnPath is the step that reports
 * through the shared request record: it takes the file name and attribute from there and leaves an
 * error code and the directory text. Because that record keeps its values between calls, tests
 * that search twice blank the directory text before looking again.
 */
#include "app/locate_data_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_environment.h"
#include "fakes/fake_file_system.h"
#include "platform/common/mapped_dos_names.h"
#include "platform/dos_name_chars.h"
#include "support/board_files.h"

namespace rolstat {
namespace {

// At 80 characters it cannot fit DirText, which the FindOnPath test below compares with a text of
// 67.
const std::string kLong(80, 'L');  // a directory name longer than DirText holds

// One search: the files and directories that exist, the settings, and the name expected back.
// Members left out at the end of an entry keep their defaults, so most cases expect the open to
// succeed with code 0.
struct LocateCase {
  const char* what;
  std::vector<std::string> files;        // host paths of files
  std::vector<std::string> directories;  // host paths of directories
  std::string current = "/home/sysop";
  // Not set and set to empty are separate cases, though both find nothing beyond the current
  // directory.
  std::optional<std::string> path;     // PATH; nothing when not set
  std::optional<std::string> drive_c;  // ROLSTAT_DRIVE_C
  // Empty when the search should fail. The expected name is the DOS form for DOS elements, such as
  // C:\BBS\MAKEWILD.DAT, while a host element keeps its own spelling.
  std::optional<std::string> located;  // for MAKEWILD.DAT
  // Not 0 only where a directory bears the file's name in the current directory: the search
  // accepts it and the open then fails with 261.
  int open_code = 0;                   // opening the located name
};

// clang-format off
const LocateCase kCases[] = {
    {"in the current directory the bare name serves",
     {"/home/sysop/MAKEWILD.DAT", "/bbs/MAKEWILD.DAT"}, {}, "/home/sysop", "\\bbs", {},
     "MAKEWILD.DAT"},
    {"a directory of that name in the current directory counts",
     {"/bbs/MAKEWILD.DAT"}, {"/home/sysop/MAKEWILD.DAT"}, "/home/sysop", "\\bbs", {},
     "MAKEWILD.DAT", 261},
    {"a lower-case PATH element gives an upper-case full name",
     {"/bbs/makewild.dat"}, {}, "/home/sysop", "\\bbs", {}, "C:\\BBS\\MAKEWILD.DAT"},
    {"the root of drive C", {"/MAKEWILD.DAT"}, {}, "/home/sysop", "\\", {},
     "C:\\MAKEWILD.DAT"},
    {"a trailing backslash is not doubled", {"/bbs/MAKEWILD.DAT"}, {}, "/home/sysop",
     "\\BBS\\", {}, "C:\\BBS\\MAKEWILD.DAT"},
    {"drive C mapped to a board directory", {"/srv/board/wc30/MAKEWILD.DAT"}, {},
     "/home/sysop", "\\WC30", "/srv/board", "C:\\WC30\\MAKEWILD.DAT"},
    {"the elements are tried in order", {"/one/MAKEWILD.DAT", "/two/MAKEWILD.DAT"}, {},
     "/home/sysop", "\\two:\\one", {}, "C:\\TWO\\MAKEWILD.DAT"},
    {"a relative element found from the root of drive C", {"/bbs/MAKEWILD.DAT"}, {}, "/",
     "bbs", {}, "C:\\BBS\\MAKEWILD.DAT"},
    {"a relative element found elsewhere fails the final test",
     {"/home/sysop/bbs/MAKEWILD.DAT"}, {}, "/home/sysop", "bbs", {}, std::nullopt},
    {"an empty element ends the walk", {"/bbs/MAKEWILD.DAT"}, {}, "/home/sysop",
     "\\dos::\\bbs", {}, std::nullopt},
    {"a leading empty element ends the walk at once", {"/bbs/MAKEWILD.DAT"}, {},
     "/home/sysop", ":\\bbs", {}, std::nullopt},
    {"a trailing empty element ends it after the last", {"/bbs/MAKEWILD.DAT"}, {},
     "/home/sysop", "\\dos:\\bbs:", {}, "C:\\BBS\\MAKEWILD.DAT"},
    {"without PATH only the current directory counts", {"/bbs/MAKEWILD.DAT"}, {},
     "/home/sysop", std::nullopt, {}, std::nullopt},
    {"an empty PATH finds nothing", {"/bbs/MAKEWILD.DAT"}, {}, "/home/sysop", "", {},
     std::nullopt},
    {"a directory of that name along PATH is passed over",
     {"/two/MAKEWILD.DAT"}, {"/one/MAKEWILD.DAT"}, "/home/sysop", "\\one:\\two", {},
     "C:\\TWO\\MAKEWILD.DAT"},
    {"a host element keeps its own root and spelling", {"/opt/Board/MAKEWILD.DAT"}, {},
     "/home/sysop", "/usr/bin:/opt/Board", "/srv/board", "/opt/Board\\MAKEWILD.DAT"},
    {"a host element's trailing slash is not doubled", {"/opt/board/MAKEWILD.DAT"}, {},
     "/home/sysop", "/opt/board/", {}, "/opt/board/MAKEWILD.DAT"},
    {"a host element longer than DirText is used whole",
     {"/srv/" + kLong + "/MAKEWILD.DAT"}, {}, "/home/sysop", "/srv/" + kLong, {},
     "/srv/" + kLong + "\\MAKEWILD.DAT"},
    {"a DOS element longer than DirText is used whole",
     {"/srv/" + kLong + "/MAKEWILD.DAT"}, {}, "/home/sysop", "\\srv\\" + kLong, {},
     "C:\\SRV\\" + kLong + "\\MAKEWILD.DAT"},
    {"found nowhere", {"/elsewhere/MAKEWILD.DAT"}, {}, "/home/sysop", "/usr/bin:/bin", {},
     std::nullopt},
};
// clang-format on

TEST(LocateDataFile, FindsTheFileWhereTheSearchLeads) {
  // Everything is built afresh for each case, so no file, setting or request value carries over to
  // the next.
  for (const LocateCase& c : kCases) {
    FakeFileSystem files;
    for (const std::string& file : c.files) files.AddFile(file, "config");
    for (const std::string& directory : c.directories) files.AddDirectory(directory);
    files.SetCurrentDirectory(c.current);
    FakeEnvironment environment;
    // PATH is set only when the case has one, because setting it to empty would be a different
    // case.
    if (c.path) environment.Set("PATH", *c.path);
    if (c.drive_c) environment.Set("ROLSTAT_DRIVE_C", *c.drive_c);
    MappedDosNames names{files, environment, ':'};
    FileAccess access{files, environment, names, {}, {}};

    std::optional<std::string> located = LocateDataFile(access, "MAKEWILD.DAT");
    // Compares the empty result as well, so a file found where none is expected fails here.
    EXPECT_EQ(located, c.located) << c.what;
    if (located) {
      // The located name leads to a file the program can open.
      uint16_t handle = 0;
      access.request.Name = *located;
      access.request.Operation = 0;
      OpenOrClose(access, handle);
      EXPECT_EQ(access.request.ErrorCode, c.open_code) << c.what;
    }
  }
}

// The two searches do not influence each other: finding the first file in the current directory
// does not tie the second to it, nor the other way round.
TEST(LocateDataFile, EachFileIsFoundWhereItIs) {
  FakeFileSystem files;
  files.AddFile("/home/sysop/MAKEWILD.DAT", "");
  files.AddFile("/bbs/CONFDESC.DAT", "");
  files.SetCurrentDirectory("/home/sysop");
  FakeEnvironment environment{{"PATH", "\\bbs"}};
  MappedDosNames names{files, environment, ':'};
  FileAccess access{files, environment, names, {}, {}};
  EXPECT_EQ(LocateDataFile(access, "MAKEWILD.DAT"), "MAKEWILD.DAT");
  EXPECT_EQ(LocateDataFile(access, "CONFDESC.DAT"), "C:\\BBS\\CONFDESC.DAT");
  // The search only looks; it opens nothing.
  EXPECT_EQ(files.OperationCount(), 0);
}

// The search on a board behind each backend: this host's real file system
// with its own names (drive letters or one tree, PATH split at ";" or ":")
// and the in-memory one, held to the same outcomes.
class LocateDataFileContract : public testing::TestWithParam<Backend> {
 protected:
  LocateDataFileContract() : board_(GetParam().make()) {}

  // Builds the names and the access record from the environment and keeps both in the fixture.
  // Tests call it after setting PATH and the drive mapping, and BytesOf relies on it having been
  // called. A further call replaces both objects.
  FileAccess& Access() {
    names_ = board_->MakeNames(environment_);
    access_.emplace(FileAccess{board_->Files(), environment_, *names_, {}, {}});
    return *access_;
  }
  // PATH made of the directories `relative` under the board, as this host
  // writes them.
  void SetPath(const std::vector<std::string>& relative) {
    std::string path;
    for (const std::string& directory : relative) {
      // The separator goes between elements only. One at the front would make an empty first
      // element, which ends the walk at once.
      if (!path.empty()) path += board_->MakeNames(environment_)->PathSeparator();
      path += board_->PathElement(directory);
    }
    environment_.Set("PATH", path);
  }
  // The bytes of the file the located name leads to, opened and read as
  // the program reads it.
  std::string BytesOf(const std::string& located, uint16_t count) {
    // Uses the record Access() made; without that call the optional is empty and must not be
    // dereferenced.
    FileAccess& access = *access_;
    uint16_t handle = 0;
    access.request.Name = located;
    access.request.Operation = kOpenExisting;
    OpenOrClose(access, handle);
    EXPECT_EQ(access.request.ErrorCode, 0) << located;
    // Filled with blanks to the full count first, so nothing from an earlier read can pass for
    // this file's bytes.
    access.buffer.assign(count, ' ');
    access.request.Operation = kTransferRead;
    access.request.Position = 0;
    access.request.Count = count;
    TransferAt(access, handle);
    // Clearing the name turns the second OpenOrClose call into the close of the handle opened
    // above.
    access.request.Name.clear();
    OpenOrClose(access, handle);
    return std::string(access.buffer.begin(), access.buffer.end());
  }

  // The order matters: members are destroyed from the last to the first, so the access record goes
  // before the names, environment and board it was made from.
  std::unique_ptr<BoardFiles> board_;
  FakeEnvironment environment_;
  std::unique_ptr<DosNames> names_;
  std::optional<FileAccess> access_;
};

std::string Upper(std::string text) {
  // The qualified name is needed because this function hides the one for single characters inside
  // the unnamed namespace.
  for (char& c : text) c = rolstat::Upper(c);
  return text;
}

// The two names show two rules for directories. One called MAKEWILD.DAT in the current directory
// is accepted, while one called CONFDESC.DAT along PATH is passed over and the walk goes on to
// "board", past "nowhere", which does not exist.
TEST_P(LocateDataFileContract, SearchesTheCurrentDirectoryThenPath) {
  board_->AddDirectory("run/MAKEWILD.DAT");  // a directory that merely shares the name
  board_->AddDirectory("path/CONFDESC.DAT");
  board_->AddFile("board/confdesc.dat", "desc");
  board_->Enter("run");
  SetPath({"nowhere", "path", "board"});
  FileAccess& access = Access();

  EXPECT_EQ(LocateDataFile(access, "MAKEWILD.DAT"), "MAKEWILD.DAT");
  const std::optional<std::string> desc = LocateDataFile(access, "CONFDESC.DAT");
  ASSERT_TRUE(desc);
  // The element as written, or in upper case where the host's names have
  // no case of their own, and the bare name.
  EXPECT_EQ(Upper(*desc), Upper(board_->PathElement("board") + "\\CONFDESC.DAT"));
  EXPECT_EQ(BytesOf(*desc, 4), "desc");
}

// With drive C mapped to "copy", the element \wc30 leads to copy/wc30. The file is stored in lower
// case but located in upper case, so reading it back proves that the name is matched without
// regard to case.
TEST_P(LocateDataFileContract, MapsDriveCToTheBoardFolder) {
  board_->AddFile("copy/wc30/makewild.dat", "config");
  board_->AddDirectory("run");
  board_->Enter("run");
  environment_.Set("PATH", "\\wc30");
  environment_.Set("ROLSTAT_DRIVE_C", board_->Root() + "/copy");
  FileAccess& access = Access();
  const std::optional<std::string> located = LocateDataFile(access, "MAKEWILD.DAT");
  EXPECT_EQ(located, "C:\\WC30\\MAKEWILD.DAT");
  ASSERT_TRUE(located);
  EXPECT_EQ(BytesOf(*located, 6), "config");
}

// The same tests run once for each backend, and the backend's name ends the test name.
INSTANTIATE_TEST_SUITE_P(Backends, LocateDataFileContract, testing::ValuesIn(HostAndMemory()),
                         [](const testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

TEST(FindOnPath, LeavesTheElementAsWrittenAndTheRestOfDirTextBlank) {
  FakeFileSystem files;
  files.AddFile("/bbs/MAKEWILD.DAT", "");
  files.SetCurrentDirectory("/home/sysop");
  // The first element holds no such file, so the walk has to reach the second, which is written
  // with a trailing backslash.
  FakeEnvironment environment{{"PATH", "/usr/bin:\\bbs\\"}};
  MappedDosNames names{files, environment, ':'};
  FileAccess access{files, environment, names, {}, {}};
  access.request.Name = "MAKEWILD.DAT";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  // The element's five characters, kept in lower case with the backslash, then a closing zero byte
  // and 61 blanks make 67 in all. The upper case seen in located names is therefore not applied at
  // this step.
  EXPECT_EQ(access.request.DirText, std::string("\\bbs\\") + '\0' + std::string(61, ' '));

  // Blanked again because the first search left its directory here; the check after the failed
  // search could not otherwise tell old text from new.
  access.request.DirText.assign(kDirTextSize, ' ');
  access.request.Name = "CONFDESC.DAT";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 258);
  EXPECT_EQ(access.request.DirText, std::string(kDirTextSize, ' '));

  // An empty name matches nothing and ends with the same code as a file that is not there.
  access.request.Name = "";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 258);
}

TEST(FindOnPath, LooksInTheCurrentDirectoryFirst) {
  FakeFileSystem files;
  files.AddFile("/home/sysop/MAKEWILD.DAT", "");
  files.AddDirectory("/home/sysop/CONFDESC.DAT");
  files.AddFile("/bbs/CONFDESC.DAT", "");
  files.SetCurrentDirectory("/home/sysop");
  FakeEnvironment environment;
  MappedDosNames names{files, environment, ':'};
  FileAccess access{files, environment, names, {}, {}};
  access.request.Name = "MAKEWILD.DAT";
  FindOnPath(access);  // no PATH needed
  EXPECT_EQ(access.request.ErrorCode, 0);
  // A zero byte in first place means an empty directory text: the file is in the current directory
  // and its bare name serves.
  EXPECT_EQ(access.request.DirText, '\0' + std::string(kDirTextSize - 1, ' '));

  // A directory in the current directory is not an ordinary file.
  environment.Set("PATH", "\\bbs");
  // Clears the earlier result, so the directory checked below can only come from this search.
  access.request.DirText.assign(kDirTextSize, ' ');
  access.request.Name = "CONFDESC.DAT";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  // Four characters of the element and the closing zero byte; the directory of the same name in
  // the current directory was passed over.
  EXPECT_EQ(access.request.DirText.substr(0, 5), std::string("\\bbs") + '\0');
}

TEST(FindOnPath, TheDirectoryAttributeAdmitsDirectories) {
  FakeFileSystem files;
  files.AddDirectory("/bbs/MAKEWILD.DAT");
  FakeEnvironment environment{{"PATH", "\\bbs"}};
  MappedDosNames names{files, environment, ':'};
  FileAccess access{files, environment, names, {}, {}};
  access.request.Name = "MAKEWILD.DAT";
  // 0x10 is the DOS attribute bit for directories. With it set, the entry along PATH counts as a
  // match, where an ordinary search would pass it over.
  access.request.Attribute = 0x10;
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(access.request.DirText.substr(0, 5), std::string("\\bbs") + '\0');
}

}  // namespace
}  // namespace rolstat
