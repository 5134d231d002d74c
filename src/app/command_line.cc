/*
 * Joins the host's arguments into one text, then reads a conference number from its start, giving
 * nothing where none is there.
 */
#include "app/command_line.h"

#include <algorithm>
#include <string_view>

#include "console/screen_layout.h"

namespace rolstat {

std::string ArgumentTextOf(std::span<const std::string> arguments) {
  std::string text;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) text += ' ';
    text += arguments[i];
  }
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::optional<int> CommandLineConference(const std::string& argument_text) {
  std::string_view candidate = std::string_view(argument_text).substr(0, kConferenceDigits);
  // On an all-blank candidate the search gives npos; the clamp then empties it.
  candidate.remove_prefix(std::min(candidate.find_first_not_of(' '), candidate.size()));
  if (candidate.empty()) return std::nullopt;
  int value = 0;
  for (char c : candidate) {
    // "1234" was cut to 123 and passes; "12 5" fails on its blank.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace rolstat
