#include "run/data_file_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "support/board_run.h"

namespace rolstat {
namespace {

std::string BufferText(const RunState& state) {
  return std::string(state.access.buffer.begin(), state.access.buffer.end());
}

TEST(ReadRecord, WhatTheReadDoesNotDeliverIsBlankUnlessReadOverThePrevious) {
  BoardRun run;
  run.files.AddFile("/board/CONFDESC.DAT", "abc");
  uint16_t handle = 0;
  OpenDataFile(run.state, "CONFDESC.DAT", handle);
  ASSERT_NE(handle, 0);
  RecordBuffer& buffer = run.state.access.buffer;

  // Whatever the buffer held before, shorter or longer.
  buffer.assign(600, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 16, 0), 3);
  EXPECT_EQ(BufferText(run.state), "abc" + std::string(13, ' '));
  buffer.assign(4, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 1), 2);
  EXPECT_EQ(BufferText(run.state), "bc" + std::string(6, ' '));
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 600), 0);
  EXPECT_EQ(BufferText(run.state), std::string(8, ' '));

  // Read over the previous record: its bytes stay where nothing came.
  buffer.assign(8, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 1, RecordFill::kOverPrevious), 2);
  EXPECT_EQ(BufferText(run.state), "bcxxxxxx");
  CloseDataFile(run.state, handle);
  EXPECT_EQ(handle, 0);
}

}  // namespace
}  // namespace rolstat
