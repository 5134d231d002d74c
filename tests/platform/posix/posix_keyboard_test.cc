#include "platform/posix/posix_keyboard.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "pipe_fixture.h"

namespace rolstat {
namespace {

TEST(PosixKeyboard, DecodesRedirectedInputAndGivesEscAtItsEnd) {
  TestPipe in;
  in.Write("4\x1b[2~2\x1b[D\x1b[1;5C\r");
  in.CloseWrite();
  PosixKeyboard keyboard(in.read_end);
  EXPECT_EQ(keyboard.ReadKey(), (Key{'4', 5}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 82}));
  EXPECT_EQ(keyboard.PollKey(), (Key{'2', 3}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 75}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 116}));  // Ctrl+Right
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  // Ended input: Esc, every time, and a poll gives it too, so that a wait
  // for a key ends there.
  EXPECT_EQ(keyboard.ReadKey(), (Key{27, 1}));
  EXPECT_EQ(keyboard.PollKey(), (Key{27, 1}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{27, 1}));
  EXPECT_EQ(keyboard.PollKey(), (Key{27, 1}));
}

TEST(PosixKeyboard, EndOfInputEndsAPollAtOnce) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
  in.CloseWrite();
  EXPECT_EQ(keyboard.PollKey(), (Key{27, 1}));
}

// A wait for a key takes none: the key stays for the poll after it. It
// waits its time when nothing comes, and ends at once at the end of input.
TEST(PosixKeyboard, WaitForAKeyLeavesItToBeTaken) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(keyboard.WaitForKey(0.05));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  in.Write("7\x1b[D");
  EXPECT_TRUE(keyboard.WaitForKey(5));
  EXPECT_TRUE(keyboard.WaitForKey(5)) << "still there";
  EXPECT_EQ(keyboard.PollKey(), (Key{'7', 8}));
  EXPECT_TRUE(keyboard.WaitForKey(5));
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 75}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
  in.CloseWrite();
  EXPECT_TRUE(keyboard.WaitForKey(5)) << "ended input: nothing more to wait for";
  EXPECT_EQ(keyboard.PollKey(), (Key{27, 1}));
}

// Line ends as they come from a file, a pipe or a here-string: LF alone is
// Enter, and so is a CR LF pair, once, also when its LF comes in a later read.
TEST(PosixKeyboard, ALineEndIsOneEnterWhateverItsForm) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  in.Write("1\n2\r\n3\r");
  EXPECT_EQ(keyboard.ReadKey(), (Key{'1', 2}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'2', 3}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{'3', 4}));
  EXPECT_EQ(keyboard.ReadKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
  in.Write("\n");
  EXPECT_EQ(keyboard.PollKey(), std::nullopt) << "the LF of a CR LF split across two reads";
  // CR, CR LF, CR: three Enters; only an LF right after a CR is dropped.
  in.Write("\r\r\n\r");
  EXPECT_EQ(keyboard.PollKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.PollKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.PollKey(), (Key{13, 28}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
}

TEST(PosixKeyboard, PollWithNothingWaitingGivesNoKey) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
  in.Write("9");
  EXPECT_EQ(keyboard.PollKey(), (Key{'9', 10}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
}

TEST(PosixKeyboard, EscFollowedByNothingIsTheEscKey) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  in.Write("\x1b");
  EXPECT_EQ(keyboard.ReadKey(), (Key{27, 1}));
  EXPECT_EQ(keyboard.PollKey(), std::nullopt);
}

// Whether thread `id` of this process is asleep (in a wait, by the kernel).
bool Asleep(pid_t id) {
  std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

// The rest of the sequence comes once the keyboard has taken its start and
// sleeps waiting for more.
TEST(PosixKeyboard, ASequenceArrivingInPiecesIsStillOneKey) {
  TestPipe in;
  PosixKeyboard keyboard(in.read_end);
  in.Write("\x1b[");
  const pid_t reader = gettid();
  std::thread late([&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (;;) {
      int waiting = -1;
      if (ioctl(in.read_end, FIONREAD, &waiting) == 0 && waiting == 0 && Asleep(reader)) break;
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "hung: the keyboard never took the sequence's start and waited";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    in.Write("3~1");
  });
  EXPECT_EQ(keyboard.ReadKey(), (Key{0, 83}));
  late.join();
  EXPECT_EQ(keyboard.ReadKey(), (Key{'1', 2}));
}

TEST(PosixKeyboard, CutOffSequenceAtTheEndOfInputTypesNothing) {
  TestPipe in;
  in.Write("\x1b[1;");
  in.CloseWrite();
  PosixKeyboard keyboard(in.read_end);
  EXPECT_EQ(keyboard.ReadKey(), (Key{}));
  EXPECT_EQ(keyboard.PollKey(), (Key{27, 1}));
}

}  // namespace
}  // namespace rolstat
