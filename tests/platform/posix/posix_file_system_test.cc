/*
 * Runs PosixFileSystem on real files, a named pipe and the test process's own descriptors. Open
 * answers with a code and puts the handle in its second argument. The handle is a plain
 * descriptor, so fcntl and write can look at it directly.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/host_tree.h"

namespace rolstat {
namespace {

TEST(PosixFileSystem, AHandleIsNeverZeroEvenWithStandardInputClosed) {
  HostTree tree;
  tree.AddFile("MAKEWILD.DAT", "abc");
  PosixFileSystem files;
  int saved = dup(0);
  ASSERT_GE(saved, 0);
  // POSIX gives a new descriptor the lowest free number, so with 0 closed the next open in the
  // process would get 0.
  close(0);
  uint16_t handle = 0;
  int code = files.Open(tree.Path("MAKEWILD.DAT"), handle);
  // Looked up before dup2 fills 0 again. The checks wait until standard input is back, so a failed
  // one cannot leave later tests without it.
  int stdin_now = fcntl(0, F_GETFD);
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(code, 0);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(stdin_now, -1) << "descriptor 0 must not stay taken by the data file";
  uint8_t scratch[3];
  ReadBytes got;
  EXPECT_EQ(files.Read(handle, -1, 3, 1, scratch, got), 0);
  EXPECT_EQ(got.size, 3u);
}

TEST(PosixFileSystem, RefusesPipesWithoutWaitingForAWriter) {
  HostTree tree;
  ASSERT_EQ(mkfifo(tree.Path("MSG001.DAT").c_str(), 0600), 0);
  PosixFileSystem files;
  uint16_t handle = 0;
  // Nothing here opens the pipe for writing, so a blocking open for reading would hang.
  EXPECT_EQ(files.Open(tree.Path("MSG001.DAT"), handle), 261);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(files.Kind(tree.Path("MSG001.DAT")), EntryKind::kOther);
}

TEST(PosixFileSystem, NeverClosesDescriptorsItDidNotOpen) {
  PosixFileSystem files;
  EXPECT_EQ(files.Close(1), 262);
  EXPECT_NE(fcntl(1, F_GETFD), -1);
  // 5 is a marker: a refused call must leave the caller's size as it was.
  int64_t size = 5;
  EXPECT_EQ(files.SizeAndRewind(2, size), 262);
  EXPECT_EQ(size, 5);
}

TEST(PosixFileSystem, OpensDataFilesReadOnly) {
  HostTree tree;
  tree.AddFile("ALLUSERS.DAT", "abc");
  PosixFileSystem files;
  uint16_t handle = 0;
  ASSERT_EQ(files.Open(tree.Path("ALLUSERS.DAT"), handle), 0);
  EXPECT_EQ(fcntl(handle, F_GETFL) & O_ACCMODE, O_RDONLY);
  EXPECT_NE(fcntl(handle, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(write(handle, "x", 1), -1);
}

// (The kinds and lists of entries are the file-system contract's.)
TEST(PosixFileSystem, FollowsSymbolicLinksToFiles) {
  HostTree tree;
  tree.AddFile("data/MAKEWILD.DAT", "abc");
  ASSERT_EQ(symlink("data/MAKEWILD.DAT", tree.Path("LINKED.DAT").c_str()), 0);
  PosixFileSystem files;
  EXPECT_EQ(files.Kind(tree.Path("LINKED.DAT")), EntryKind::kFile);
  uint16_t handle = 0;
  ASSERT_EQ(files.Open(tree.Path("LINKED.DAT"), handle), 0);
  int64_t size = 0;
  EXPECT_EQ(files.SizeAndRewind(handle, size), 0);
  // The size of the file linked to; the link's own text is 17 bytes long.
  EXPECT_EQ(size, 3);
}

}  // namespace
}  // namespace rolstat
