// DOS names on the real POSIX file system: drives as directories, names
// matched case-blind, the current directory below drive C. (The search for
// the data files on this host is in LocateDataFileContract.)

#include "platform/posix/posix_dos_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/file_request.h"
#include "fakes/fake_environment.h"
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
  PosixDosNames names{files, environment};
  EXPECT_EQ(names.HostPathOf("C:\\WC30\\USERS\\ALLUSERS.DAT"),
            tree.Path("wc30/users/allusers.dat"));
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
  PosixDosNames names{files, environment};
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

// The directory FindOnPath found, as DirText holds it.
std::string FoundDirectory(const FileAccess& access) {
  return access.request.DirText.substr(0, access.request.DirText.find('\0'));
}

TEST(PosixDosNames, PathIsSplitAtColons) {
  HostTree tree;
  tree.AddFile("board/MAKEWILD.DAT", "");
  PosixFileSystem files;
  FakeEnvironment environment{{"PATH", "/no-such-folder;x:" + tree.Path("board")}};
  PosixDosNames names{files, environment};
  FileAccess access{files, environment, names, {}, {}};
  access.request.Name = "MAKEWILD.DAT";
  FindOnPath(access);
  EXPECT_EQ(access.request.ErrorCode, 0);
  EXPECT_EQ(FoundDirectory(access), tree.Path("board"));
}

}  // namespace
}  // namespace rolstat
