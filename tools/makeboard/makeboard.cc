// makeboard: writes a board's four data files.
//
//   makeboard <board-description-file> <output-dir>
//       from the readable form (see board_text.cc, or examples/sample-board.txt)
//   makeboard --large <output-dir> [--blocks N] [--users N] [--record-size N]
//             [--conference N] [--seed N]
//       a large pseudo-random board, streamed to disk (default: a 1 GiB
//       message file and 100,000 users of 5,000 bytes)

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "makeboard/board_text.h"
#include "makeboard/board_writer.h"
#include "makeboard/large_board.h"

namespace {

int Usage() {
  std::fputs(
      "usage: makeboard <board-description-file> <output-dir>\n"
      "       makeboard --large <output-dir> [--blocks N] [--users N] [--record-size N]\n"
      "                 [--conference N] [--seed N]\n",
      stderr);
  return 2;
}

bool Count(const char* text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *text >= '0' && *text <= '9' && *end == '\0';
}

int Large(int argc, char** argv) {
  if (argc < 3) return Usage();
  rolstat::board::LargeBoardParams params;
  for (int i = 3; i < argc; i += 2) {
    const std::string_view option = argv[i];
    unsigned long long value = 0;
    if (i + 1 >= argc || !Count(argv[i + 1], value)) return Usage();
    if (option == "--blocks") {
      params.message_blocks = size_t(value);
    } else if (option == "--users" && value <= 10000000) {
      params.users = int(value);
    } else if (option == "--record-size" && value <= 65535) {
      params.record_size = int(value);
    } else if (option == "--conference" && value <= 999) {
      params.conference = int(value);
    } else if (option == "--seed") {
      params.seed = value;
    } else {
      return Usage();
    }
  }
  const auto counts = rolstat::board::WriteLargeBoard(argv[2], params);
  std::printf("%zu blocks, %zu headers (%zu active), %d users (%zu joined to conference %d)\n",
              params.message_blocks, counts.headers, counts.active_headers, params.users,
              counts.joined_users, params.conference);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 2 && std::string_view(argv[1]) == "--large") return Large(argc, argv);
    if (argc != 3) return Usage();
    rolstat::board::WriteBoard(argv[2], rolstat::board::ReadBoardText(argv[1]));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "makeboard: %s\n", error.what());
    return 1;
  }
}
