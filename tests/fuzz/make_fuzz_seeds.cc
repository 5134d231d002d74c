// make_fuzz_seeds <dir>: writes the seed corpus of the run fuzz target, one
// file per seed board, named after it.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_seeds.h"

// Encodes each seed into a file of its own in the given directory, replacing one of the same name.
// The first failure ends with 1 and leaves the files already written; a wrong argument count gives
// 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_fuzz_seeds <dir>\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const rolstat::fuzz::Seed& seed : rolstat::fuzz::FuzzSeeds()) {
      const std::string bytes = rolstat::fuzz::EncodeFuzzInput(seed.input);
      std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closed before the check, so that a failure to flush the last bytes is seen too.
      out.close();
      if (!out) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n",
                     (dir / seed.name).string().c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
