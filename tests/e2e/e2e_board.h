#pragma once
// The boards that the end-to-end tests run the real program on, written into
// a scratch folder, and the texts of the screen they give.

#include <string>

#include "makeboard/board_writer.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {

inline constexpr uint32_t kPlaceholder = 0x2219;  // code page 437 character 249
// ESC "[2J" would clear a terminal and BEL ring it, if sent as they are.
inline constexpr const char* kBoardName =
    "Harbour\x1b[2J\x07"
    "Board";
inline constexpr const char32_t* kShownName = U"Harbour←[2J•Board";
inline constexpr int kNameColumn = 32;
inline constexpr const char32_t* kPrompt = U"Statistical report for which conference number: ";
inline constexpr const char32_t* kBanner1 =
    U" ROLSTAT version 0.50 beta, for Wildcat 3.x BBS data files ";
inline constexpr const char32_t* kBanner2 = U" Conference usage statistics utility  ";
inline constexpr const char32_t* kBanner3 = U" by Tamsworth";

// Conferences 0 and 7 with a few messages, two users joined to 7; its name
// holds control bytes.
board::Board HarbourBoard();

// A board in a scratch folder, where the program is started.
class BoardFolder {
 public:
  explicit BoardFolder(const board::Board& board = HarbourBoard());
  const std::string& Path() const { return tree_.Root(); }
  // A file of that name with something in it.
  bool Holds(const std::string& name) const;
  // The file's bytes; empty when it is not there.
  std::string Read(const std::string& name) const;

 private:
  HostTree tree_;
};

// A complete run for conference 7 on HarbourBoard() in `board`, its output
// going to a pipe: exit status 0, the report written, and the final screen
// once, as 25 lines of UTF-8 text without trailing blanks, no control byte
// in them, the name's control bytes shown as their glyphs.
void ExpectCompleteRunAsText(const ProgramResult& result, const BoardFolder& board);

}  // namespace rolstat
