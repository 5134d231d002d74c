/*
 * Checks the file layer that serves requests in the DOS manner: the caller fills in a FileRequest,
 * calls one operation, and reads the outcome from the same request. The contract tests run these
 * steps over interchangeable backends, and a second fixture works on the in-memory file system
 * alone to force failures. A handle from an open carries a file position from one transfer to the
 * next, so the order of reads and rewinds matters. The request and the buffer are shared by
 * successive calls, and fields that a test does not set again keep their last values.
 */
#include "data/file_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fakes/fake_environment.h"
#include "platform/common/mapped_dos_names.h"
#include "support/board_files.h"

namespace rolstat {
namespace {

// The byte at offset i is the digit i % 10, so a read from the wrong place shows unless it is off
// by a multiple of ten.
std::string Digits(size_t length) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i) bytes += static_cast<char>('0' + i % 10);
  return bytes;
}

// The same cases, run against the real file system and against the fake.
class FileRequestContract : public testing::TestWithParam<Backend> {
 protected:
  FileRequestContract()
      : board_(GetParam().make()),
        environment_{{"ROLSTAT_DRIVE_C", board_->Root()}},
        names_(board_->MakeNames(environment_)),
        access_{board_->Files(), environment_, *names_, {}, {}} {}

  // Opens `name` as the program does; gives the handle (0 when it failed).
  uint16_t Open(const std::string& name) {
    // Starting from 0 lets a test see that a failed open did not touch the handle.
    uint16_t handle = 0;
    access_.request.Name = name;
    access_.request.Operation = 0;
    access_.request.Mode = kReadDenyNone;
    OpenOrClose(access_, handle);
    return handle;
  }

  void Close(uint16_t handle) {
    // An empty Name is what turns the call from an open into a close. The handle is a copy, so the
    // caller still holds the old number afterwards and can use it to test a closed handle.
    access_.request.Name.clear();
    access_.request.Operation = 0;
    OpenOrClose(access_, handle);
  }

  // Reads `count` bytes at `position` into a blank buffer; gives the buffer.
  std::string Read(uint16_t handle, int32_t position, uint16_t count) {
    // Bytes that the transfer does not fill stay blank, which is how the tests see a short read.
    // ErrorCode and Count are left in the request for the caller to check.
    access_.buffer.assign(count, ' ');
    access_.request.Operation = 0;
    // A position above 0 is an offset from the start of the file, while 0 means to go on from
    // where the handle stands. Offset 0 itself is therefore reached only straight after an open or
    // a rewind.
    access_.request.Position = position;
    access_.request.Count = count;
    TransferAt(access_, handle);
    return std::string(access_.buffer.begin(), access_.buffer.end());
  }

  // The order of these members matters, because they are initialized as declared: the environment
  // needs the board's root, the names need both, and access_ is built from all three.
  std::unique_ptr<BoardFiles> board_;
  FakeEnvironment environment_;
  std::unique_ptr<DosNames> names_;
  FileAccess access_;
  FileRequest& request_ = access_.request;
};

TEST_P(FileRequestContract, ReadsWholeCutAndMissingRecords) {
  board_->AddFile("CONFDESC.DAT", Digits(1000));
  uint16_t handle = Open("C:\\CONFDESC.DAT");
  ASSERT_EQ(request_.ErrorCode, 0);
  ASSERT_NE(handle, 0);

  EXPECT_EQ(Read(handle, 300, 600), Digits(1000).substr(300, 600));
  EXPECT_EQ(request_.ErrorCode, 0);
  // Count goes in as the bytes wanted and comes back as the bytes read, here the whole 600.
  EXPECT_EQ(request_.Count, 600);

  // A record cut off by the end of the file: what exists, the rest blanks.
  EXPECT_EQ(Read(handle, 600, 600), Digits(1000).substr(600) + std::string(200, ' '));
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.Count, 400);

  // Wholly past the end: no bytes and no error.
  EXPECT_EQ(Read(handle, 1200, 600), std::string(600, ' '));
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.Count, 0);
  Close(handle);
  EXPECT_EQ(request_.ErrorCode, 0);
}

TEST_P(FileRequestContract, PositionZeroContinuesUntilRewound) {
  board_->AddFile("MSG007.DAT", Digits(100));
  board_->Enter("");
  uint16_t handle = Open("MSG007.DAT");
  ASSERT_EQ(request_.ErrorCode, 0);

  // Ten bytes from offset 5 leave the handle at 15, so the two reads at position 0 start at 15 and
  // then at 25.
  Read(handle, 5, 10);
  EXPECT_EQ(Read(handle, 0, 10), Digits(100).substr(15, 10));
  EXPECT_EQ(Read(handle, 0, 10), Digits(100).substr(25, 10));

  // A size of -1 cannot be the answer, so the 100 below must come from the call.
  request_.Size = -1;
  SizeAndRewind(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.Size, 100);
  EXPECT_EQ(Read(handle, 0, 10), Digits(100).substr(0, 10));
}

TEST_P(FileRequestContract, ReadsWhatTheBoardAddsWhileOpen) {
  board_->AddFile("ALLUSERS.DAT", "0123");
  uint16_t handle = Open("C:\\ALLUSERS.DAT");
  // The first read takes four bytes and stops at the end of the file. Reaching the end must not
  // stick: the next read goes on from offset 4 and finds the bytes added since.
  EXPECT_EQ(Read(handle, 0, 8), "0123    ");
  board_->AppendToFile("ALLUSERS.DAT", "4567");
  EXPECT_EQ(Read(handle, 0, 8), "4567    ");
  SizeAndRewind(access_, handle);
  EXPECT_EQ(request_.Size, 8);
}

TEST_P(FileRequestContract, ReadsRecordsAcrossTheFileAndAfterARewindTheFileAsItNowIs) {
  // Long enough for several read-ahead windows, whose ends 5,000-byte
  // records straddle; no two records alike, so a misplaced one shows.
  std::string bytes(300000, '\0');
  // Since 131 is odd, 256 bytes in a row all differ, and i / 256 shifts the next 256 by one: byte
  // 0 is 0 and byte 256 is 1. The pattern repeats after 65,536 bytes, a distance that no two of
  // the record starts below lie apart.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
  board_->AddFile("ALLUSERS.DAT", bytes);
  uint16_t handle = Open("C:\\ALLUSERS.DAT");
  ASSERT_EQ(request_.ErrorCode, 0);
  // The loop starts at 5000 because position 0 would mean the current place. The last record
  // starts at 290000.
  for (int32_t at = 5000; at < 295000; at += 5000) {
    ASSERT_EQ(Read(handle, at, 5000), bytes.substr(static_cast<size_t>(at), 5000)) << "at " << at;
  }
  // Only 2,000 bytes remain from 298000, so the last 3,000 of the buffer stay blank.
  EXPECT_EQ(Read(handle, 298000, 5000), bytes.substr(298000) + std::string(3000, ' '));
  EXPECT_EQ(request_.Count, 2000);

  SizeAndRewind(access_, handle);
  EXPECT_EQ(Read(handle, 0, 16), bytes.substr(0, 16));
  // The new contents have the same length as the old, so the size cannot give the change away.
  // After the rewind the read must give the new bytes, not ones read ahead before.
  board_->AddFile("ALLUSERS.DAT", std::string(300000, 'z'));
  SizeAndRewind(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(Read(handle, 0, 16), std::string(16, 'z'));
  Close(handle);
  EXPECT_EQ(request_.ErrorCode, 0);
}

TEST_P(FileRequestContract, NeverReadsPastTheBuffer) {
  board_->AddFile("MAKEWILD.DAT", Digits(50));
  uint16_t handle = Open("C:\\MAKEWILD.DAT");
  // The file has 49 bytes from offset 1 and 40 are asked for, but the buffer holds ten. The
  // transfer is cut to the buffer, without an error, and Count says so.
  access_.buffer.assign(10, ' ');
  request_.Operation = 0;
  request_.Position = 1;
  request_.Count = 40;
  TransferAt(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.Count, 10);
  EXPECT_EQ(std::string(access_.buffer.begin(), access_.buffer.end()), Digits(11).substr(1));
}

TEST_P(FileRequestContract, FailedOpensGiveDosCodesAndLeaveTheHandle) {
  board_->AddFile("BBS/MAKEWILD.DAT", "x");
  board_->AddDirectory("BBS/MSGS");
  struct Case {
    const char* name;
    uint16_t code;
  };
  // The code depends on where the path breaks: 258 when just the last component is missing, 259
  // when a component on the way is missing or is not a directory.
  const Case cases[] = {
      {"C:\\BBS\\NOSUCH.DAT", 258},
      {"C:\\NOSUCH\\MAKEWILD.DAT", 259},
      {"C:\\BBS\\MAKEWILD.DAT\\X.DAT", 259},  // a file where a directory belongs
      {"C:\\BBS\\MSGS", 261},                 // a directory opened as a file
  };
  for (const Case& c : cases) {
    uint16_t handle = Open(c.name);
    EXPECT_EQ(request_.ErrorCode, c.code) << c.name;
    EXPECT_EQ(handle, 0) << c.name;
  }
}

TEST_P(FileRequestContract, ClosingAHandleNotOpenIs262) {
  board_->AddFile("MAKEWILD.DAT", "x");
  uint16_t handle = Open("C:\\MAKEWILD.DAT");
  Close(handle);
  EXPECT_EQ(request_.ErrorCode, 0);
  Close(handle);
  EXPECT_EQ(request_.ErrorCode, 262);
  // CloseHandle gives the code as its result, where OpenOrClose puts it in the request.
  EXPECT_EQ(CloseHandle(access_, handle), 262);
  SizeAndRewind(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 262);
  request_.Count = 7;
  // A refused transfer leaves Count at the 7 asked for, as if seven bytes had been read, so
  // ErrorCode has to be looked at first.
  Read(handle, 0, 7);
  EXPECT_EQ(request_.ErrorCode, 262);
  EXPECT_EQ(request_.Count, 7);
}

TEST_P(FileRequestContract, CountsFilesAndDirectoriesAlike) {
  board_->AddFile("BBS/MAKEWILD.DAT", "x");
  board_->AddDirectory("BBS/CONFDESC.DAT");
  struct Case {
    const char* name;
    uint16_t matches;
  };
  const Case cases[] = {
      {"C:\\BBS\\MAKEWILD.DAT", 1}, {"C:\\BBS\\CONFDESC.DAT", 1},  {"C:\\BBS", 1},
      {"C:\\BBS\\ALLUSERS.DAT", 0}, {"C:\\NONE\\MAKEWILD.DAT", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    request_.Name = c.name;
    // The 99 shows that a name without a match, or an empty one, has 0 written to the field rather
    // than the field left alone.
    request_.MatchCount = 99;
    CountMatches(access_);
    EXPECT_EQ(request_.MatchCount, c.matches) << c.name;
  }
}

TEST_P(FileRequestContract, WritesAndUnknownOperationsAreRefused) {
  board_->AddFile("MAKEWILD.DAT", "abc");
  // A refused open gives no handle, even though the file exists and could be read.
  for (uint16_t operation : {1, 3}) {
    uint16_t handle = 0;
    request_.Name = "C:\\MAKEWILD.DAT";
    request_.Operation = operation;
    OpenOrClose(access_, handle);
    EXPECT_EQ(request_.ErrorCode, 261) << operation;
    EXPECT_EQ(handle, 0) << operation;
  }
  uint16_t handle = 0;
  request_.Operation = 4;
  OpenOrClose(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 1);
  EXPECT_EQ(handle, 0);

  handle = Open("C:\\MAKEWILD.DAT");
  struct Case {
    uint16_t operation;
    uint16_t code;
  };
  // Had one of these gone through as a write, the z bytes would show in the read at the end. That
  // read continues from the handle's place, so getting "abc" also means that the refused transfers
  // did not move it.
  for (Case c : {Case{1, 261}, Case{10, 261}, Case{11, 261}, Case{2, 3}, Case{12, 3}}) {
    access_.buffer.assign(3, 'z');
    request_.Operation = c.operation;
    request_.Position = 0;
    request_.Count = 3;
    TransferAt(access_, handle);
    EXPECT_EQ(request_.ErrorCode, c.code) << c.operation;
    EXPECT_EQ(request_.Count, 3) << c.operation;
  }
  // Nothing was written: the file still reads as it was.
  EXPECT_EQ(Read(handle, 0, 3), "abc");
}

// The open goes through the same matching without regard to case as other names, so capitals find
// the small-letter file.
TEST_P(FileRequestContract, OpensNamesWrittenInAnotherCase) {
  board_->AddFile("bbs/makewild.dat", "lower");
  uint16_t handle = Open("C:\\BBS\\MAKEWILD.DAT");
  ASSERT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(Read(handle, 0, 5), "lower");
}

INSTANTIATE_TEST_SUITE_P(Backends, FileRequestContract, testing::ValuesIn(HostAndMemory()),
                         [](const testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

// Where drives are directories of one tree (in memory here; the POSIX host's
// own is checked with its side), the current directory is given below drive
// C's directory, or below the host root.
using MappedDirectoryContract = FileRequestContract;

TEST_P(MappedDirectoryContract, DirectoryOpGivesDriveCAndTheDirectoryBelowItsRoot) {
  board_->AddDirectory("BBS/DATA");
  struct Case {
    const char* current;
    const char* text;
  };
  const Case cases[] = {{"", ""}, {"BBS", "BBS"}, {"BBS/DATA", "BBS\\DATA"}};
  for (const Case& c : cases) {
    board_->Enter(c.current);
    request_.Operation = 1;
    request_.Drive = 0;
    request_.DirText.assign(kDirTextSize, ' ');
    DirectoryOp(access_);
    std::string text = c.text;
    EXPECT_EQ(request_.ErrorCode, 0) << c.current;
    EXPECT_EQ(request_.Drive, 3) << c.current;
    // The text ends in a zero byte and the rest of the field stays blank: "BBS" takes four bytes
    // and leaves kDirTextSize - 4 blanks. The board's root gives an empty text, with the zero byte
    // first.
    EXPECT_EQ(request_.DirText, text + '\0' + std::string(kDirTextSize - text.size() - 1, ' '))
        << c.current;
  }
}

TEST_P(MappedDirectoryContract, OutsideDriveCTheDirectoryIsTakenFromTheHostRoot) {
  environment_.Unset("ROLSTAT_DRIVE_C");
  board_->AddDirectory("BBS");
  board_->Enter("BBS");
  request_.Operation = 1;
  request_.Drive = 0;
  DirectoryOp(access_);
  // The directory text has no leading separator, so the root's first slash is dropped before the
  // others become backslashes.
  std::string expected = board_->Root().substr(1) + "/BBS";
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  // The text and its zero byte have to fit in 64 bytes, so a longer path would be refused with an
  // error instead of being returned.
  ASSERT_LT(expected.size(), 64u) << "the scratch tree lies too deep for this test";
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.DirText.substr(0, expected.size() + 1), expected + '\0');
  EXPECT_EQ(request_.Drive, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, MappedDirectoryContract,
    testing::Values(Backend{"Memory",
                            [] { return std::unique_ptr<BoardFiles>(new MemoryBoardFiles); }}),
    [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// The file layer over the in-memory file system with one-tree names, for
// the cases no host can be made to show.
class FileRequestInMemory : public testing::Test {
 protected:
  // Opens `name` (a DOS name), first made a file of `bytes` at host path
  // `path`; gives the handle.
  uint16_t OpenFile(const std::string& path, const std::string& name, const std::string& bytes) {
    // Unlike Open above, this leaves Operation and Mode as they are in a new request, so it is
    // meant to come before a test sets them.
    files_.AddFile(path, bytes);
    uint16_t handle = 0;
    access_.request.Name = name;
    OpenOrClose(access_, handle);
    EXPECT_EQ(access_.request.ErrorCode, 0) << name;
    return handle;
  }

  // names_ and access_ are built from the two fakes, which therefore have to be declared first.
  FakeFileSystem files_;
  FakeEnvironment environment_;
  MappedDosNames names_{files_, environment_, ':'};
  FileAccess access_{files_, environment_, names_, {}, {}};
  FileRequest& request_ = access_.request;
};

TEST_F(FileRequestInMemory, ADirectoryTooDeepForTheTextIsRefusedWhole) {
  std::string deep = "/" + std::string(40, 'a') + "/" + std::string(23, 'b');  // 64 + zero
  files_.SetCurrentDirectory(deep);
  request_.Operation = 1;
  DirectoryOp(access_);
  EXPECT_EQ(request_.ErrorCode, 259);
  EXPECT_EQ(request_.DirText, std::string(kDirTextSize, ' '));
  // The drive is given even when the directory is refused, and the text stays blank instead of
  // holding a shortened path.
  EXPECT_EQ(request_.Drive, 3);

  files_.SetCurrentDirectory(deep.substr(0, deep.size() - 1));  // 63 + zero fits
  DirectoryOp(access_);
  EXPECT_EQ(request_.ErrorCode, 0);
  EXPECT_EQ(request_.DirText.substr(0, 64),
            std::string(40, 'a') + "\\" + std::string(22, 'b') + '\0');
}

TEST_F(FileRequestInMemory, AFailedReadKeepsTheCountAskedFor) {
  const uint16_t handle = OpenFile("/MSG001.DAT", "\\MSG001.DAT", std::string(100, 'm'));
  // The failure is set up after the open so that it hits the read. Its number reaches ErrorCode
  // unchanged, and Count is not set to 0.
  files_.FailOperation(1, 339);
  access_.buffer.assign(50, ' ');
  request_.Operation = 0;
  request_.Position = 10;
  request_.Count = 50;
  TransferAt(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 339);
  EXPECT_EQ(request_.Count, 50);
  // One read for the one transfer, at the position asked.
  EXPECT_EQ(files_.Log().back(), "Read " + files_.PathOf(handle) + " at 10 count 50");
}

TEST_F(FileRequestInMemory, AFailedSizeLeavesTheSize) {
  const uint16_t handle = OpenFile("/MSG001.DAT", "\\MSG001.DAT", std::string(100, 'm'));
  // Set after the open, so the size request is the operation that fails; the 42 then shows that
  // Size is written only on success.
  files_.FailOperation(1, 277);
  request_.Size = 42;
  SizeAndRewind(access_, handle);
  EXPECT_EQ(request_.ErrorCode, 277);
  EXPECT_EQ(request_.Size, 42);
}

}  // namespace
}  // namespace rolstat
