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

// Names whose full form reaches MAX_PATH are given in the "\\?\" form, made
// from the full name; shorter ones go as they are.
TEST(WindowsFileSystem, NamesPastTheOldLimitTakeTheLongForm) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  const std::wstring current = CurrentDirectoryWide();
  const std::wstring a(100, L'a'), b(100, L'b'), c(100, L'c');
  const std::wstring deep = a + L"\\" + b + L"\\" + c + L"\\MAKEWILD.DAT";
  struct Case {
    std::wstring name;
    std::wstring form;
  };
  const Case cases[] = {
      {L"C:\\BBS\\MAKEWILD.DAT", L"C:\\BBS\\MAKEWILD.DAT"},
      {L"MSGS\\MSG007.DAT", L"MSGS\\MSG007.DAT"},
      {L"C:\\" + deep, L"\\\\?\\C:\\" + deep},
      {L"C:/" + a + L"/" + b + L"/" + c + L"/MAKEWILD.DAT", L"\\\\?\\C:\\" + deep},
      {L"C:\\" + a + L"\\x\\..\\" + b + L"\\.\\" + c + L"\\MAKEWILD.DAT", L"\\\\?\\C:\\" + deep},
      {deep, L"\\\\?\\" + current + L"\\" + deep},
      {L"\\\\server\\share\\" + deep, L"\\\\?\\UNC\\server\\share\\" + deep},
      {L"\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + deep},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LongPathForm(c.name), c.form) << Utf8OfWide(c.name);
  }
}

// A board folder that lies deeper than MAX_PATH: its files are known,
// listed, opened and read.
TEST(WindowsFileSystem, ReadsABoardDeeperThanTheOldLimit) {
  HostTree tree;
  std::wstring folder = L"\\\\?\\" + FullPathWide(WideOfUtf8(tree.Root()));
  std::vector<std::wstring> made;
  for (const wchar_t letter : {L'a', L'b', L'c'}) {
    folder += L"\\" + std::wstring(100, letter);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
    made.push_back(folder);
  }
  const std::wstring file = folder + L"\\MAKEWILD.DAT";
  {
    Handle created(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(created.valid());
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(created.get(), "config", 6, &written, nullptr));
  }
  const std::string board = Utf8OfWide(folder.substr(4));  // the plain form
  ASSERT_GE(board.size(), static_cast<size_t>(MAX_PATH));
  {
    WindowsFileSystem files;
    EXPECT_EQ(files.Kind(board), EntryKind::kDirectory);
    EXPECT_EQ(files.Kind(board + "\\MAKEWILD.DAT"), EntryKind::kFile);
    EXPECT_EQ(files.List(board), std::vector<std::string>{"MAKEWILD.DAT"});
    uint16_t handle = 0;
    ASSERT_EQ(files.Open(board + "\\MAKEWILD.DAT", handle), 0);
    uint8_t scratch[6] = {};
    ReadBytes got;
    EXPECT_EQ(files.Read(handle, 0, sizeof scratch, 1, scratch, got), 0);
    EXPECT_EQ(std::string(got.data, got.data + got.size), "config");
    EXPECT_EQ(files.Close(handle), 0);
  }
  // Taken away in the long form, which the tree's own removal may not use.
  DeleteFileW(file.c_str());
  for (auto at = made.rbegin(); at != made.rend(); ++at) RemoveDirectoryW(at->c_str());
}

}  // namespace
}  // namespace rolstat
