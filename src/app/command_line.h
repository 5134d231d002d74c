#pragma once
// The command line: the argument text the host's arguments make, and the
// conference it asks for.

#include <optional>
#include <span>
#include <string>

namespace rolstat {

// The argument text: the arguments after the program's name (the first of
// `arguments`, as the host gives them) joined with single blanks, leading
// blanks dropped.
std::string ArgumentTextOf(std::span<const std::string> arguments);

// The conference number the argument text asks for: its first three
// characters without leading blanks, when all of them are digits.
std::optional<int> CommandLineConference(const std::string& argument_text);

}  // namespace rolstat
