// Keys from standard input that is not a console: bytes from a pipe or a
// file, decoded as a terminal's; the end of input gives Esc, to a poll too.

#include "platform/windows/windows_keyboard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/windows_text.h"
#include "support/host_tree.h"

namespace rolstat {
namespace {

constexpr Key kEsc{27, 1};

TEST(WindowsKeyboard, DecodesBytesFromAPipeAndEndsWithEsc) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  WindowsKeyboard keyboard(read);
  // Nothing written yet: a poll returns at once.
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);

  const std::string bytes = "12\x1b[D\r";
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(keyboard.PollKey(), (Key{'1', 2}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'2', 3}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 75}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
  CloseHandle(write);
  // Ended input: Esc, every time, and a poll gives it too, so that a wait
  // for a key ends there.
  EXPECT_EQ(keyboard.PollKey(), kEsc);
  EXPECT_EQ(keyboard.ReadKey(), kEsc);
  EXPECT_EQ(keyboard.PollKey(), kEsc);
  CloseHandle(read);
}

// A wait for a key on a pipe takes its time when nothing comes, and leaves
// a key that came for the poll after it; the end of input ends it at once.
TEST(WindowsKeyboard, AWaitForAKeyOnAPipeLeavesItToBeTaken) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  WindowsKeyboard keyboard(read);
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(keyboard.WaitForKey(0.1));
  EXPECT_GE(GetTickCount64() - start, 90u);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(write, "5", 1, &written, nullptr));
  EXPECT_TRUE(keyboard.WaitForKey(5));
  EXPECT_TRUE(keyboard.WaitForKey(5)) << "still there";
  EXPECT_EQ(keyboard.PollKey(), (Key{'5', 6}));
  CloseHandle(write);
  EXPECT_TRUE(keyboard.WaitForKey(5));
  EXPECT_EQ(keyboard.PollKey(), kEsc);
  CloseHandle(read);
}

// Line ends of a file or a pipe: LF alone is Enter, and so is CR LF, once.
TEST(WindowsKeyboard, ALineEndIsOneEnterWhateverItsForm) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  WindowsKeyboard keyboard(read);
  DWORD written = 0;
  const std::string line = "7\r\n8\n";
  ASSERT_TRUE(WriteFile(write, line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'7', 8}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'8', 9}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  const std::string cr = "9\r";
  ASSERT_TRUE(WriteFile(write, cr.data(), static_cast<DWORD>(cr.size()), &written, nullptr));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'9', 10}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  ASSERT_TRUE(WriteFile(write, "\n", 1, &written, nullptr));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt) << "the LF of a CR LF written apart";
  CloseHandle(write);
  EXPECT_EQ(keyboard.PollKey(), kEsc);
  CloseHandle(read);
}

TEST(WindowsKeyboard, ReadsAFileToItsEnd) {
  HostTree tree;
  tree.AddFile("keys.txt", "7\x1b");
  HANDLE file = CreateFileW(WideOfUtf8(tree.Path("keys.txt")).c_str(), GENERIC_READ,
                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    WindowsKeyboard keyboard(file);
    EXPECT_EQ(keyboard.ReadKey(), (Key{'7', 8}));
    // A lone ESC at the end of input is the Esc key; then the end gives Esc.
    EXPECT_EQ(keyboard.PollKey(), kEsc);
    EXPECT_EQ(keyboard.PollKey(), kEsc);
    EXPECT_EQ(keyboard.ReadKey(), kEsc);
  }
  CloseHandle(file);
}

TEST(WindowsKeyboard, NoInputAtAllIsTheEnd) {
  WindowsKeyboard keyboard(nullptr);
  EXPECT_EQ(keyboard.PollKey(), kEsc);
  EXPECT_EQ(keyboard.ReadKey(), kEsc);
}

}  // namespace
}  // namespace rolstat
