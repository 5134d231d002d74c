// The read layer every host side shares: the read-ahead window over one
// positioned host read, and short deliveries continued. Each case reads
// through a FakePositionedRead, so every host call is counted and any can
// fail or fall short.

#include "platform/common/read_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fake_positioned_read.h"
#include "platform/dos_error_code.h"

namespace rolstat {
namespace {

constexpr const char* kPath = "/board/MSG007.DAT";

// Bytes that differ from offset to offset, so that a byte from the wrong
// place shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
  return bytes;
}

// An empty file at kPath, opened.
uint16_t OpenedFile(FakeFileSystem& files) {
  files.AddFile(kPath, "");
  uint16_t handle = 0;
  files.Open(kPath, handle);
  return handle;
}

class ReadAheadTest : public testing::Test {
 protected:
  void SetFile(const std::string& bytes) { files_.AddFile(kPath, bytes); }

  // `count` bytes at `offset` through `window`, and with `most` above 1
  // the records of `count` bytes after them it holds; the code goes to
  // `code`.
  std::string Read(ReadAhead& window, int64_t offset, size_t count, int& code, size_t most = 1) {
    std::string scratch(count, '?');
    ReadBytes got;
    code = window.Read(host_, offset, count, most, reinterpret_cast<uint8_t*>(scratch.data()), got);
    return code == 0 ? std::string(reinterpret_cast<const char*>(got.data), got.size)
                     : std::string();
  }
  // Where the bytes a read gives lie.
  const uint8_t* Where(ReadAhead& window, int64_t offset, size_t count) {
    std::string scratch(count, '?');
    ReadBytes got;
    EXPECT_EQ(window.Read(host_, offset, count, 1, reinterpret_cast<uint8_t*>(scratch.data()), got),
              0);
    return got.data;
  }
  std::string Read(ReadAhead& window, int64_t offset, size_t count, size_t most = 1) {
    int code = 0;
    std::string bytes = Read(window, offset, count, code, most);
    EXPECT_EQ(code, 0) << "at " << offset;
    return bytes;
  }

  FakeFileSystem files_;
  uint16_t handle_ = OpenedFile(files_);
  FakePositionedRead host_{files_, handle_};
};

TEST_F(ReadAheadTest, AScanGetsTheFilesOwnBytesFromFewHostCalls) {
  // A header, then records of 700 bytes up to a cut-off one, as the user
  // scan reads them; 700 does not divide the window, so records straddle
  // its end.
  const std::string file = Pattern(100000);
  SetFile(file);
  ReadAhead window(4096);
  EXPECT_EQ(Read(window, 0, 16), file.substr(0, 16));
  int records = 0;
  for (size_t at = 700;; at += 700, ++records) {
    const std::string record = Read(window, static_cast<int64_t>(at), 700);
    ASSERT_EQ(record, file.substr(at, 700)) << "record at " << at;
    if (record.size() < 700) break;
  }
  EXPECT_EQ(Read(window, 100000, 700), "");
  EXPECT_EQ(Read(window, 250000, 700), "");
  // Each fill serves five records; the sixth reaches past it.
  EXPECT_LT(host_.Calls(), records / 4);
}

TEST_F(ReadAheadTest, WhatReachesPastTheLastFillIsReadAgain) {
  // A file the board extends while it is scanned: the end the last fill met
  // is never taken for the file's end.
  SetFile(Pattern(1000));
  ReadAhead window(4096);
  EXPECT_EQ(Read(window, 512, 512), Pattern(1000).substr(512));
  const std::string grown = Pattern(1700);
  SetFile(grown);
  EXPECT_EQ(Read(window, 512, 512), grown.substr(512, 512));
  const int calls = host_.Calls();
  EXPECT_EQ(Read(window, 1024, 512), grown.substr(1024, 512));
  EXPECT_EQ(host_.Calls(), calls) << "held by the last fill";
  EXPECT_EQ(Read(window, 1536, 512), grown.substr(1536));
  EXPECT_GT(host_.Calls(), calls);

  // After a rewind nothing comes from memory, and the position is 0.
  const std::string rewritten(1700, 'x');
  SetFile(rewritten);
  window.Rewind();
  EXPECT_EQ(Read(window, 1024, 512), rewritten.substr(1024, 512));
  window.Rewind();
  EXPECT_EQ(Read(window, -1, 4), rewritten.substr(0, 4));
}

TEST_F(ReadAheadTest, AWindowHandedOnShowsOnlyTheNextFilesBytes) {
  // The scans read one large file after another on the same memory: what
  // the first left there must never pass for the second's bytes.
  const std::string first = Pattern(300000);
  SetFile(first);
  ReadAhead before;
  EXPECT_EQ(Read(before, 4096, 512), first.substr(4096, 512));
  const uint8_t* memory = Where(before, 4096, 512);

  const std::string second(5000, 'b');
  SetFile(second);
  ReadAhead after(before.GiveUpWindow());
  EXPECT_EQ(Read(after, 4096, 512), second.substr(4096, 512));
  EXPECT_EQ(Where(after, 4096, 512), memory) << "the same memory, not a new allocation";
  EXPECT_EQ(Read(after, 8192, 512), "");
  EXPECT_EQ(Read(after, 0, 512), second.substr(0, 512));
  // The one that gave its window up reads on, on memory of its own.
  EXPECT_EQ(Read(before, 512, 512), second.substr(512, 512));
  EXPECT_NE(Where(before, 512, 512), Where(after, 0, 512));

  // Memory of a smaller window is never filled as a larger one's (a fill
  // would run past it).
  SetFile(first);
  ReadAhead small(4096);
  EXPECT_EQ(Read(small, 0, 512), first.substr(0, 512));
  ReadAhead large(small.GiveUpWindow());
  EXPECT_EQ(Read(large, 0, 512), first.substr(0, 512));
  EXPECT_EQ(Read(large, 200000, 512), first.substr(200000, 512)) << "held by the same fill";
}

TEST_F(ReadAheadTest, ARunIsTheWholeRecordsTheLastFillHolds) {
  const std::string file = Pattern(1000);
  SetFile(file);
  ReadAhead window(256);
  // The fill at 100 holds bytes 100 to 355: two whole records of 100 after
  // the first, then the position stands after the last one given.
  EXPECT_EQ(Read(window, 100, 100, 9), file.substr(100, 200));
  EXPECT_EQ(Read(window, -1, 50, 1), file.substr(300, 50));
  // At most `most`, and none past what the fill holds.
  EXPECT_EQ(Read(window, 110, 40, 2), file.substr(110, 80));
  EXPECT_EQ(Read(window, 300, 40, 9), file.substr(300, 40));
  const int calls = files_.OperationCount();
  // Not held whole: a fill at the record's own position, which then gives
  // the records it holds; at the file's end what there is.
  EXPECT_EQ(Read(window, 340, 40, 9), file.substr(340, 240));
  EXPECT_EQ(files_.OperationCount(), calls + 1);
  EXPECT_EQ(Read(window, 900, 300, 9), file.substr(900));
  EXPECT_EQ(Read(window, -1, 10, 9), "");
}

TEST_F(ReadAheadTest, ShortDeliveriesAreContinuedOnEveryPath) {
  const std::string file = Pattern(9000);
  const std::vector<std::vector<size_t>> limits = {{1}, {3, 1000}, {511, 1, 4096}, {700}};
  for (const std::vector<size_t>& limit : limits) {
    SCOPED_TRACE("first limit " + std::to_string(limit[0]));
    SetFile(file);
    host_.LimitDeliveries(limit);
    // Through the window, and past it: a request larger than the window is
    // read exactly.
    ReadAhead window(2048);
    for (size_t at = 0; at < 9000; at += 512) {
      ASSERT_EQ(Read(window, static_cast<int64_t>(at), 512), file.substr(at, 512));
    }
    ReadAhead small(256);
    EXPECT_EQ(Read(small, 100, 5000), file.substr(100, 5000));
    EXPECT_EQ(Read(small, 8000, 5000), file.substr(8000));
    // ReadFully alone.
    std::string bytes(4000, '?');
    size_t got = 0;
    EXPECT_EQ(ReadFully(host_, 6000, reinterpret_cast<uint8_t*>(bytes.data()), 4000, got), 0);
    EXPECT_EQ(bytes.substr(0, got), file.substr(6000));
  }
}

struct BadByteCase {
  const char* name;
  bool whole_call;
};

void PrintTo(const BadByteCase& c, std::ostream* out) { *out << c.name; }

class BadByte : public ReadAheadTest, public testing::WithParamInterface<BadByteCase> {};

TEST_P(BadByte, FailsOnlyTheReadThatHoldsItAndIsMetTwice) {
  // Blocks of 512 with a bad byte inside block 19; the window's fill that
  // reaches it fails, the blocks before it are still read right.
  const std::string file = Pattern(20000);
  SetFile(file);
  constexpr int64_t kBad = 19 * 512 + 272;
  host_.SetBadByte(kBad, kDosDeviceFault, GetParam().whole_call);
  ReadAhead window(4096);
  for (int64_t block = 0; block < 19; ++block) {
    ASSERT_EQ(Read(window, block * 512, 512), file.substr(static_cast<size_t>(block) * 512, 512));
  }
  int code = 0;
  EXPECT_EQ(Read(window, 19 * 512, 512, code), "");
  EXPECT_EQ(code, kDosDeviceFault);
  // Once by the fill, once by the read that holds it: the blocks between
  // are not sent back to the bad spot one by one.
  EXPECT_EQ(host_.BadByteFailures(), 2);
  // The layer itself ends nothing: what lies past the bad byte reads.
  EXPECT_EQ(Read(window, 20 * 512, 512), file.substr(20 * 512, 512));
}

INSTANTIATE_TEST_SUITE_P(Hosts, BadByte,
                         testing::Values(BadByteCase{"DeliversTheBytesBeforeIt", false},
                                         BadByteCase{"FailsTheWholeCall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAheadTest, AFillThatFailsOnceGivesTheRightBytesAndFillsResume) {
  const std::string file = Pattern(40000);
  SetFile(file);
  ReadAhead window(4096);
  files_.FailOperation(1, kDosDeviceFault);  // the first fill
  EXPECT_EQ(Read(window, 512, 512), file.substr(512, 512));
  // The failed fill's span is read exactly, a call a block; after it the
  // window fills again, a call every eight blocks.
  const int opened = files_.OperationCount();  // the open, the failed fill, the read
  for (size_t at = 1024; at < 512 + 4096; at += 512) {
    ASSERT_EQ(Read(window, static_cast<int64_t>(at), 512), file.substr(at, 512));
  }
  EXPECT_EQ(files_.OperationCount(), opened + 7);
  for (size_t at = 512 + 4096; at < 40000; at += 512) {
    ASSERT_EQ(Read(window, static_cast<int64_t>(at), 512), file.substr(at, 512));
  }
  // Nine fills; the last meets the end of the file, which takes one call
  // more to tell from a short delivery, and the block cut off there is
  // read again, in two calls for the same reason.
  EXPECT_EQ(files_.OperationCount(), opened + 7 + 9 + 1 + 2);
}

TEST_F(ReadAheadTest, OnlyTheExactReadsCodeGoesUp) {
  SetFile(Pattern(5000));
  ReadAhead window(4096);
  files_.FailOperation(1, 12);                // the fill
  files_.FailOperation(2, kDosAccessDenied);  // the read as asked
  int code = 0;
  Read(window, 600, 600, code);
  EXPECT_EQ(code, kDosAccessDenied);
}

}  // namespace
}  // namespace rolstat
