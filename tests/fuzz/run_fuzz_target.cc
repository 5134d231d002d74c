// libFuzzer target: one whole run per input (see fuzz_input.h for the form).
// Any end but a defined one aborts, so that the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const rolstat::fuzz::FuzzInput input = rolstat::fuzz::DecodeFuzzInput(data, size);
  const rolstat::fuzz::FuzzOutcome outcome = rolstat::fuzz::RunFuzzInput(input);
  const std::string wrong = rolstat::fuzz::UndefinedEndOf(outcome);
  if (!wrong.empty()) {
    std::fprintf(stderr, "undefined end of a run: %s\n", wrong.c_str());
    std::abort();
  }
  return 0;
}
