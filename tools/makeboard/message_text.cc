/*
 * Fills a buffer with lines of sample message text, each ended by CR and LF, starting at a line
 * chosen by the seed and cutting the last one off wherever the buffer ends. The same seed and size
 * give the same bytes.
 */
#include "makeboard/message_text.h"

#include <array>
#include <string_view>

namespace rolstat::board {
namespace {

// Each character here is nonzero, and so are CR and LF; a filled block therefore has a nonzero
// marker word and cannot pass for a header.
constexpr std::array<std::string_view, 16> kLines = {
    "Has anyone tried the new compiler release on a 386SX with 2 MB?",
    "I keep getting a stack overflow when the recursion goes past 40 levels.",
    "Try raising the stack size in the linker options, that fixed it for me.",
    "The manual says near pointers are faster, but watch the 64K segment.",
    "Thanks for the tip, it works now. The upload is in the files section.",
    "Does the library still leak handles when a file open fails twice?",
    "Meeting this Thursday at the library, bring your own disks please.",
    "Quoting the previous message: the bug only shows in the large model.",
    "Check the FAQ before posting, most of these questions are answered.",
    "My modem drops the line every evening around nine, any ideas?",
    "Rewrote the sort routine in assembler and it runs twice as fast.",
    "Please keep replies on topic, the sysop has asked twice already.",
    "Looking for a copy of the old reference card, will pay postage.",
    "The echo from the other board arrives a day late, mail is queued.",
    "Type mismatch again. I declared it as a word and read it as a long.",
    "Regards, and see you all at the swap meet next month.",
};

}  // namespace

void FillMessageText(uint64_t seed, uint8_t* bytes, size_t size) {
  size_t line = seed % kLines.size();
  size_t filled = 0;
  while (filled < size) {
    const std::string_view text = kLines[line];
    for (size_t i = 0; i < text.size() && filled < size; ++i) bytes[filled++] = uint8_t(text[i]);
    if (filled < size) bytes[filled++] = '\r';
    if (filled < size) bytes[filled++] = '\n';
    line = (line + 7) % kLines.size();  // 7 is prime to 16: every line comes round
  }
}

}  // namespace rolstat::board
