// DOS names on the real POSIX file system: drives as directories, names
// matched case-blind, PATH separated by ":", the current directory below
// drive C.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/locate_data_file.h"
#include "fakes/fake_environment.h"
#include "platform/mapped_dos_names.h"
#include "platform/posix/posix_file_system.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

TEST(PosixDosNames, MatchCaseBlindOnTheRealFileSystem) {
  HostTree tree;
  tree.AddFile("wc30/users/allusers.dat", "");
  tree.AddFile("wc30/Data", "");
  tree.AddFile("wc30/DATA", "");
  PosixFileSystem files;
  FakeEnvironment environment{{"ROLSTAT_DRIVE_C", tree.Root()}};
  MappedDosNames names{files, environment};
  EXPECT_EQ(names.HostPathOf("C:\\WC30\\USERS\\ALLUSERS.DAT"), tree.Path("wc30/users/allusers.dat"));
  EXPECT_EQ(names.HostPathOf("C:\\WC30\\Data"), tree.Path("wc30/Data"));
  EXPECT_EQ(names.HostPathOf("C:\\WC30\\data"), tree.Path("wc30/DATA"));

  ScopedCurrentDirectory inside(tree.Path("wc30"));
  EXPECT_EQ(names.HostPathOf("USERS\\ALLUSERS.DAT"), "users/allusers.dat");
}

TEST(PosixDosNames, TheCurrentDirectoryLiesBelowDriveCOrTheHostRoot) {
  HostTree tree;
  tree.AddDirectory("c/bbs/data");
  ScopedCurrentDirectory inside(tree.Path("c/bbs/data"));
  PosixFileSystem files;
  FakeEnvironment environment{{"ROLSTAT_DRIVE_C", tree.Path("c")}};
  MappedDosNames names{files, environment};
  FileAccess access{files, environment, names, {}, {}};
  access.request.Operation = 1;
  DirectoryOp(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(access.request.Drive, 3);
  EXPECT_EQ(access.request.DirText.substr(0, 9), std::string("bbs\\data") + '\0');

  // Without drive C's directory, the current one lies below the host root.
  environment.Unset("ROLSTAT_DRIVE_C");
  std::string expected = tree.Path("c/bbs/data").substr(1);
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  ASSERT_LT(expected.size(), 64u) << "the scratch tree lies too deep for this test";
  access.request.DirText.assign(kDirTextSize, ' ');
  DirectoryOp(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(access.request.Drive, 3);
  EXPECT_EQ(access.request.DirText.substr(0, expected.size() + 1), expected + '\0');
}

TEST(LocateDataFileOnPosix, SearchesTheRealCurrentDirectoryThenPath) {
  HostTree tree;
  tree.AddDirectory("run/MAKEWILD.DAT");  // a directory that merely shares the name
  tree.AddDirectory("path/CONFDESC.DAT");
  tree.AddFile("board/confdesc.dat", "desc");
  ScopedCurrentDirectory inside(tree.Path("run"));
  PosixFileSystem files;
  FakeEnvironment environment{
      {"PATH", tree.Path("path") + ":" + tree.Path("board")}};
  MappedDosNames names{files, environment};
  FileAccess access{files, environment, names, {}, {}};

  EXPECT_EQ(LocateDataFile(access, "MAKEWILD.DAT"), "MAKEWILD.DAT");
  std::optional<std::string> desc = LocateDataFile(access, "CONFDESC.DAT");
  EXPECT_EQ(desc, tree.Path("board") + "\\CONFDESC.DAT");
  ASSERT_TRUE(desc);
  EXPECT_EQ(names.HostPathOf(*desc), tree.Path("board/confdesc.dat"));
}

TEST(LocateDataFileOnPosix, MapsDriveCToTheBoardDirectory) {
  HostTree tree;
  tree.AddFile("c/wc30/makewild.dat", "config");
  tree.AddDirectory("run");
  ScopedCurrentDirectory inside(tree.Path("run"));
  PosixFileSystem files;
  FakeEnvironment environment{{"PATH", "\\wc30"}, {"ROLSTAT_DRIVE_C", tree.Path("c")}};
  MappedDosNames names{files, environment};
  FileAccess access{files, environment, names, {}, {}};
  EXPECT_EQ(LocateDataFile(access, "MAKEWILD.DAT"), "C:\\WC30\\MAKEWILD.DAT");
}

}  // namespace
}  // namespace rolstat
