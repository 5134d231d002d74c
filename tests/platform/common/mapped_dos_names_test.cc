/*
 * Checks how DOS file names become host paths. A drive letter stands for the directory in its
 * ROLSTAT_DRIVE_ variable, or for the host's root when that is not set, backslashes become
 * slashes, and each component is then matched against the file system without regard to case. The
 * fixture lays out a small tree of mixed spellings, and the tests run tables of names through
 * HostPath.
 */
#include "platform/common/mapped_dos_names.h"

#include <gtest/gtest.h>

#include "fakes/fake_environment.h"
#include "fakes/fake_file_system.h"

namespace rolstat {
namespace {

class MappedDosNamesTest : public testing::Test {
 protected:
  MappedDosNamesTest() {
    // The same file name exists under the root and under the board's directory, so the result
    // shows which of the two a drive stood for.
    files_.AddFile("/srv/board/bbs/makewild.dat", "");
    files_.AddFile("/srv/board/WC/Users/ALLUSERS.DAT", "");
    files_.AddFile("/bbs/makewild.dat", "");
    files_.AddFile("/home/sysop/run/Conf007.rpt", "");
    files_.AddDirectory("/d-drive/MSGS");
    files_.SetCurrentDirectory("/home/sysop/run");
  }

  std::string HostPath(const std::string& name) { return names_.HostPathOf(name); }

  FakeFileSystem files_;
  FakeEnvironment environment_;
  // Declared after the two fakes because it is built from them, and members are built in order of
  // declaration.
  MappedDosNames names_{files_, environment_, ':'};
};

struct NameCase {
  const char* dos_name;
  const char* host_path;
};

TEST_F(MappedDosNamesTest, UnmappedDrivesStandForTheHostRoot) {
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

TEST_F(MappedDosNamesTest, MappedDrivesStandForTheirDirectories) {
  // The variables are set after names_ is built, so a mapping read in its constructor would miss
  // them.
  environment_.Set("ROLSTAT_DRIVE_C", "/srv/board");
  // The slash at the end must not be doubled: D:MSGS gives /d-drive/MSGS.
  environment_.Set("ROLSTAT_DRIVE_D", "/d-drive/");
  const NameCase cases[] = {
      {"C:\\BBS\\MAKEWILD.DAT", "/srv/board/bbs/makewild.dat"},
      {"C:\\WC\\USERS\\ALLUSERS.DAT", "/srv/board/WC/Users/ALLUSERS.DAT"},
      {"c:\\wc\\users\\", "/srv/board/WC/Users"},
      {"\\BBS\\MAKEWILD.DAT", "/srv/board/bbs/makewild.dat"},  // the current drive
      {"d:\\msgs\\MSG007.DAT", "/d-drive/MSGS/MSG007.DAT"},
      {"D:MSGS", "/d-drive/MSGS"},
      {"E:\\BBS\\MAKEWILD.DAT", "/bbs/makewild.dat"},  // E is not mapped
      // A host path keeps its own root whatever drive C stands for.
      {"/bbs/MAKEWILD.DAT", "/bbs/makewild.dat"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(HostPath(c.dos_name), c.host_path) << c.dos_name;
}

// The result stays relative, yet case is matched in the current directory: CONF007.RPT is found as
// Conf007.rpt in /home/sysop/run. A drive with no name after it becomes a dot, and an empty name
// stays empty.
TEST_F(MappedDosNamesTest, NamesWithoutRootAreRelativeToTheCurrentDirectory) {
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

TEST_F(MappedDosNamesTest, AComponentNotFoundInAnyCaseStaysAsWritten) {
  // Once NEW is not found there is no directory to search, so MAKEWILD.DAT keeps its capitals
  // although /bbs has the file in small letters.
  EXPECT_EQ(HostPath("C:\\BBS\\NEW\\MAKEWILD.DAT"), "/bbs/NEW/MAKEWILD.DAT");
  EXPECT_EQ(HostPath("C:\\NONE\\Deeper"), "/NONE/Deeper");
}

TEST_F(MappedDosNamesTest, AnExactSpellingWinsOverOtherCases) {
  // Capitals sort before small letters, so the order is CONF.DAT, Conf.DAT, conf.dat, and
  // CONF.dat, which matches none exactly, gets the first.
  files_.AddFile("/data/Conf.DAT", "");
  files_.AddFile("/data/CONF.DAT", "");
  files_.AddFile("/data/conf.dat", "");
  EXPECT_EQ(HostPath("\\DATA\\conf.dat"), "/data/conf.dat");
  EXPECT_EQ(HostPath("\\DATA\\Conf.DAT"), "/data/Conf.DAT");
  // No exact spelling: the first in sorted order.
  EXPECT_EQ(HostPath("\\DATA\\CONF.dat"), "/data/CONF.DAT");
}

}  // namespace
}  // namespace rolstat
