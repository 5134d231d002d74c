/*
 * Checks how HostPathOf turns a DOS name into a host path. In a rooted name the drive letter gives
 * way to the directory in its ROLSTAT_DRIVE_ variable, or to the host root when that is not set,
 * and the components are matched to what the file system holds without regard to case. Tests map
 * drives in the fixture's fake environment before they ask for a path, and the last test repeats
 * the lookup on real files.
 */
#include "data/dos_name.h"

#include <gtest/gtest.h>

#include "fakes/fake_environment.h"
#include "fakes/fake_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

class DosNameTest : public testing::Test {
 protected:
  // makewild.dat lies both below /srv/board and below the host root, so a result shows which of
  // the two a drive stood for.
  DosNameTest() {
    files_.AddFile("/srv/board/bbs/makewild.dat", "");
    files_.AddFile("/srv/board/WC/Users/ALLUSERS.DAT", "");
    files_.AddFile("/bbs/makewild.dat", "");
    files_.AddFile("/home/sysop/run/Conf007.rpt", "");
    files_.AddDirectory("/d-drive/MSGS");
    files_.SetCurrentDirectory("/home/sysop/run");
  }

  std::string HostPath(const std::string& name) {
    return HostPathOf(name, environment_, files_);
  }

  FakeFileSystem files_;
  FakeEnvironment environment_;
};

struct NameCase {
  const char* dos_name;
  const char* host_path;
};

TEST_F(DosNameTest, UnmappedDrivesStandForTheHostRoot) {
  const NameCase cases[] = {
      {"C:\\BBS\\MAKEWILD.DAT", "/bbs/makewild.dat"},
      {"c:/bbs/MakeWild.Dat", "/bbs/makewild.dat"},
      {"\\BBS\\MAKEWILD.DAT", "/bbs/makewild.dat"},
      {"D:\\BBS\\MAKEWILD.DAT", "/bbs/makewild.dat"},
      {"C:\\", "/"},
      {"/bbs/MAKEWILD.DAT", "/bbs/makewild.dat"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(HostPath(c.dos_name), c.host_path) << c.dos_name;
}

TEST_F(DosNameTest, MappedDrivesStandForTheirDirectories) {
  environment_.Set("ROLSTAT_DRIVE_C", "/srv/board");
  environment_.Set("ROLSTAT_DRIVE_D", "/d-drive/");
  const NameCase cases[] = {
      {"C:\\BBS\\MAKEWILD.DAT", "/srv/board/bbs/makewild.dat"},
      {"C:\\WC\\USERS\\ALLUSERS.DAT", "/srv/board/WC/Users/ALLUSERS.DAT"},
      {"c:\\wc\\users\\", "/srv/board/WC/Users"},
      {"\\BBS\\MAKEWILD.DAT", "/srv/board/bbs/makewild.dat"},  // the current drive
      {"d:\\msgs\\MSG007.DAT", "/d-drive/MSGS/MSG007.DAT"},
      {"D:MSGS", "/d-drive/MSGS"},
      {"E:\\BBS\\MAKEWILD.DAT", "/bbs/makewild.dat"},          // E is not mapped
      // A host path keeps its own root whatever drive C stands for.
      {"/bbs/MAKEWILD.DAT", "/bbs/makewild.dat"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(HostPath(c.dos_name), c.host_path) << c.dos_name;
}

// Drive C is mapped here, yet C: without a backslash does not lead to /srv/board: the result stays
// relative, and a bare C: gives ".".
TEST_F(DosNameTest, NamesWithoutRootAreRelativeToTheCurrentDirectory) {
  environment_.Set("ROLSTAT_DRIVE_C", "/srv/board");
  const NameCase cases[] = {
      {"CONF007.RPT", "Conf007.rpt"},
      {"C:CONF007.RPT", "Conf007.rpt"},
      {"..\\RUN\\CONF007.RPT", "../run/Conf007.rpt"},
      {"MISSING.DAT", "MISSING.DAT"},
      {"C:", "."},
      {"", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(HostPath(c.dos_name), c.host_path) << c.dos_name;
}

// The lookup stops at NEW, so MAKEWILD.DAT keeps its capitals although /bbs holds a makewild.dat.
TEST_F(DosNameTest, AComponentNotFoundInAnyCaseStaysAsWritten) {
  EXPECT_EQ(HostPath("C:\\BBS\\NEW\\MAKEWILD.DAT"), "/bbs/NEW/MAKEWILD.DAT");
  EXPECT_EQ(HostPath("C:\\NONE\\Deeper"), "/NONE/Deeper");
}

// The three names differ in case alone, and capitals sort before small letters, which puts
// CONF.DAT ahead of Conf.DAT and conf.dat.
TEST_F(DosNameTest, AnExactSpellingWinsOverOtherCases) {
  files_.AddFile("/data/Conf.DAT", "");
  files_.AddFile("/data/CONF.DAT", "");
  files_.AddFile("/data/conf.dat", "");
  EXPECT_EQ(HostPath("\\DATA\\conf.dat"), "/data/conf.dat");
  EXPECT_EQ(HostPath("\\DATA\\Conf.DAT"), "/data/Conf.DAT");
  // No exact spelling: the first in sorted order.
  EXPECT_EQ(HostPath("\\DATA\\CONF.dat"), "/data/CONF.DAT");
}

TEST(DosNameOnHost, MatchesCaseBlindOnTheRealFileSystem) {
  HostTree tree;
  tree.AddFile("wc30/users/allusers.dat", "");
  // Data and DATA are two files only where the host's file system tells case apart, which the
  // checks below rely on.
  tree.AddFile("wc30/Data", "");
  tree.AddFile("wc30/DATA", "");
  PosixFileSystem files;
  FakeEnvironment environment{{"ROLSTAT_DRIVE_C", tree.Root()}};
  EXPECT_EQ(HostPathOf("C:\\WC30\\USERS\\ALLUSERS.DAT", environment, files),
            tree.Path("wc30/users/allusers.dat"));
  EXPECT_EQ(HostPathOf("C:\\WC30\\Data", environment, files), tree.Path("wc30/Data"));
  EXPECT_EQ(HostPathOf("C:\\WC30\\data", environment, files), tree.Path("wc30/DATA"));

  // With wc30 as the current directory, a name without a root is looked up there and comes back
  // relative, in the spelling on disk.
  ScopedCurrentDirectory inside(tree.Path("wc30"));
  EXPECT_EQ(HostPathOf("USERS\\ALLUSERS.DAT", environment, files), "users/allusers.dat");
}

}  // namespace
}  // namespace rolstat
