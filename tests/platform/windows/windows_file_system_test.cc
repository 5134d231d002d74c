// The data files on a Windows host: opened for reading only and shared with
// the board, which may hold them open for writing, write them and even
// delete them meanwhile; the system's refusals as DOS codes; its own
// handle numbers and names. What every file system does is the contract's
// (tests/platform/file_system_contract_test.cc).

#include "platform/windows/windows_file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/windows_text.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

// A Win32 handle of the test's own, closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The board's way in: for writing, sharing as `share` says.
HANDLE OpenForWriting(const std::string& path, DWORD share) {
  return CreateFileW(WideOfUtf8(path).c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

void Append(HANDLE file, const std::string& bytes) {
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
}

std::string ReadAll(WindowsFileSystem& files, uint16_t handle, size_t count) {
  std::string scratch(count, ' ');
  ReadBytes got;
  EXPECT_EQ(files.Read(handle, 0, count, 1, reinterpret_cast<uint8_t*>(scratch.data()), got), 0);
  return std::string(reinterpret_cast<const char*>(got.data), got.size);
}

TEST(WindowsFileSystem, OpensAFileTheBoardHoldsOpenForWriting) {
  HostTree tree;
  tree.AddFile("MSG007.DAT", "0123");
  const std::string path = tree.Path("MSG007.DAT");
  Handle board(OpenForWriting(path, FILE_SHARE_READ | FILE_SHARE_WRITE));
  ASSERT_TRUE(board.valid());

  WindowsFileSystem files;
  uint16_t handle = 0;
  ASSERT_EQ(files.Open(path, handle), 0);
  EXPECT_EQ(ReadAll(files, handle, 16), "0123");
  // The board keeps writing; what it wrote is read.
  Append(board.get(), "4567");
  EXPECT_EQ(ReadAll(files, handle, 16), "01234567");
  int64_t size = 0;
  EXPECT_EQ(files.SizeAndRewind(handle, size), 0);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(files.Close(handle), 0);
}

TEST(WindowsFileSystem, NeverLocksTheBoardOut) {
  HostTree tree;
  tree.AddFile("ALLUSERS.DAT", "users");
  tree.AddFile("CONFDESC.DAT", "desc");
  WindowsFileSystem files;
  uint16_t users = 0;
  uint16_t desc = 0;
  ASSERT_EQ(files.Open(tree.Path("ALLUSERS.DAT"), users), 0);
  ASSERT_EQ(files.Open(tree.Path("CONFDESC.DAT"), desc), 0);

  // While the program reads, the board opens for writing, sharing only
  // reading with others (as much as a reader must let it), ...
  Handle board(OpenForWriting(tree.Path("ALLUSERS.DAT"), FILE_SHARE_READ));
  ASSERT_TRUE(board.valid()) << GetLastError();
  Append(board.get(), "+");
  EXPECT_EQ(ReadAll(files, users, 16), "users+");
  // ... and may rename and delete a file under it.
  const std::wstring old_name = WideOfUtf8(tree.Path("CONFDESC.DAT"));
  const std::wstring new_name = WideOfUtf8(tree.Path("CONFDESC.OLD"));
  EXPECT_TRUE(MoveFileW(old_name.c_str(), new_name.c_str())) << GetLastError();
  EXPECT_TRUE(DeleteFileW(new_name.c_str())) << GetLastError();
  EXPECT_EQ(files.Close(users), 0);
  EXPECT_EQ(files.Close(desc), 0);
}

TEST(WindowsFileSystem, AFileHeldWithoutSharingIsASharingViolation) {
  HostTree tree;
  tree.AddFile("MAKEWILD.DAT", "config");
  Handle board(OpenForWriting(tree.Path("MAKEWILD.DAT"), 0));
  ASSERT_TRUE(board.valid());
  WindowsFileSystem files;
  uint16_t handle = 0;
  EXPECT_EQ(files.Open(tree.Path("MAKEWILD.DAT"), handle), 288);
  EXPECT_EQ(handle, 0);
}

// (A folder is refused as the file-system contract has it.)
TEST(WindowsFileSystem, RefusesADevice) {
  WindowsFileSystem files;
  uint16_t handle = 0;
  EXPECT_EQ(files.Open("NUL", handle), 261);
  EXPECT_EQ(handle, 0);
}

TEST(WindowsFileSystem, HandlesAreSmallNumbersOfItsOwn) {
  HostTree tree;
  tree.AddFile("A.DAT", "a");
  WindowsFileSystem files;
  uint16_t first = 0;
  uint16_t second = 0;
  ASSERT_EQ(files.Open(tree.Path("A.DAT"), first), 0);
  ASSERT_EQ(files.Open(tree.Path("A.DAT"), second), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(files.Close(first), 0);
  int64_t size = 0;
  EXPECT_EQ(files.SizeAndRewind(7, size), 262) << "a number never given";
  ASSERT_EQ(files.Open(tree.Path("A.DAT"), first), 0);
  EXPECT_EQ(first, 1);  // the number is free again
}

// Names are the host's own, in UTF-8 (the kinds and lists of entries are
// otherwise the file-system contract's).
TEST(WindowsFileSystem, ListsAndKnowsNamesOutsideASCII) {
  HostTree tree;
  tree.AddDirectory("bbs");
  const std::wstring accented = WideOfUtf8(tree.Path("bbs")) + L"\\CAF\u00c9.DAT";
  Handle created(CreateFileW(accented.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  ASSERT_TRUE(created.valid());
  WindowsFileSystem files;
  EXPECT_EQ(files.Kind(tree.Path("bbs/CAF\xc3\x89.DAT")), EntryKind::kFile);
  EXPECT_EQ(files.List(tree.Path("bbs")), std::vector<std::string>{"CAF\xc3\x89.DAT"});
}

}  // namespace
}  // namespace rolstat
