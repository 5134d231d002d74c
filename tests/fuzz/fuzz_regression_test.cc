// The fuzz target's input form and run, outside the fuzzer: every seed board
// reaches the end it is built for, and every input kept from fuzzing
// (tests/fuzz/regressions: findings once fixed, and a few fuzzer-made inputs
// that reach rare ends) ends on a defined exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_run.h"
#include "fuzz/fuzz_seeds.h"

namespace rolstat::fuzz {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzInputForm, DecodesWhatItEncodes) {
  for (const Seed& seed : FuzzSeeds()) {
    EXPECT_EQ(DecodeFuzzInput(EncodeFuzzInput(seed.input)), seed.input) << seed.name;
  }
}

TEST(FuzzInputForm, TakesAnyBytes) {
  // Lengths past the end take what is left; missing chunks are empty.
  const std::string bytes = std::string("\x21\x02\x03\x04", 4) + std::string("\x02\x00\x00", 3) +
                            "12" + std::string("\xff\xff\xff", 3) + "abc";
  const FuzzInput input = DecodeFuzzInput(bytes);
  EXPECT_EQ(input.flags, 0x21);
  EXPECT_EQ(input.failing_call, 2);
  EXPECT_EQ(input.error_byte, 3);
  EXPECT_EQ(input.report_space, 4);
  EXPECT_EQ(input.argument_text, "12");
  ASSERT_EQ(input.keys.size(), 1u);  // the odd byte is dropped
  EXPECT_EQ(input.keys[0], (Key{'a', 'b'}));
  EXPECT_TRUE(input.config.empty());
  EXPECT_TRUE(input.users.empty());
  EXPECT_TRUE(input.path_variable.empty());
  EXPECT_TRUE(input.clock.empty());
  EXPECT_EQ(DecodeFuzzInput(std::string()), FuzzInput{});
}

TEST(FuzzInputForm, KeepsAtMostTheKeyLimit) {
  FuzzInput many;
  many.keys.assign(kMaxKeys, Key{'1', 2});
  std::string bytes = EncodeFuzzInput(many);
  EXPECT_EQ(DecodeFuzzInput(bytes).keys.size(), kMaxKeys);
  // One more key in the chunk: the length grows by two, the key is not kept.
  bytes[4 + 3] = static_cast<char>(2 * kMaxKeys + 2);
  bytes.insert(4 + 3 + 3 + 2 * kMaxKeys, "9\x0a");
  EXPECT_EQ(DecodeFuzzInput(bytes).keys.size(), kMaxKeys);
}

TEST(FuzzOutcomeCheck, NamesEveryUndefinedEnd) {
  EXPECT_EQ(UndefinedEndOf({.status = 4, .finishes = 1}), "");
  // A stop path may leave data files open; the process end releases them.
  EXPECT_EQ(UndefinedEndOf({.status = 2, .finishes = 1, .files_open = 2}), "");
  const FuzzOutcome undefined[] = {
      {.status = 5, .finishes = 1},
      {.status = -1, .finishes = 1},
      {.status = 0, .finishes = 0},
      {.status = 2, .finishes = 2},
      {.status = 3, .finishes = 1, .report_open = true},
      {.status = 1, .finishes = 1, .cursor_row = 23},
      {.status = 1, .finishes = 1, .cursor_column = 80},
      {.status = 4, .finishes = 1, .foreground = 15},
      {.status = 4, .finishes = 1, .background = 1},
      {.status = 0, .finishes = 1, .files_open = 1},
  };
  for (const FuzzOutcome& outcome : undefined) {
    EXPECT_NE(UndefinedEndOf(outcome), "") << outcome.status << " " << outcome.finishes;
  }
}

TEST(FuzzSeeds, EachReachesTheEndItIsBuiltFor) {
  for (const Seed& seed : FuzzSeeds()) {
    const FuzzOutcome outcome = RunFuzzInput(DecodeFuzzInput(EncodeFuzzInput(seed.input)));
    EXPECT_EQ(UndefinedEndOf(outcome), "") << seed.name;
    EXPECT_EQ(outcome.status, seed.expected_status) << seed.name;
  }
}

TEST(FuzzRegressions, EveryKeptInputEndsOnADefinedExit) {
  const std::filesystem::path dir = ROLSTAT_FUZZ_REGRESSIONS;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
    const FuzzOutcome outcome = RunFuzzInput(DecodeFuzzInput(FileBytes(entry.path())));
    EXPECT_EQ(UndefinedEndOf(outcome), "") << entry.path().filename();
    ++inputs;
  }
  if (inputs == 0) GTEST_SKIP() << "no kept inputs in " << dir;
}

}  // namespace
}  // namespace rolstat::fuzz
