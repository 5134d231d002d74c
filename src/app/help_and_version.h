#pragma once
// `rolstat --help` (or -h, or /? on Windows) and `rolstat --version`:
// answered on standard output before any console device is touched, so
// neither draws the screen. Only an argument text that is exactly one of them
// asks; any other text keeps the conference rule (`rolstat --help 7` shows
// the entry field).

#include <optional>
#include <string>

#include "platform/text_output.h"

namespace rolstat {

// The short usage --help prints.
std::string UsageText();

// "rolstat 0.50" and a line end.
std::string VersionText();

// Whether the argument text asks for the usage: "--help" or "-h", and where
// a host's switches start with "/" (`slash_switches`, Windows) also "/?".
bool AsksForHelp(const std::string& argument_text, bool slash_switches);

// When `argument_text` asks for the usage or is "--version", writes the
// answer to `out` and gives the exit status: 0, or 1 when it could not be
// written. Otherwise writes nothing and gives nothing: the run goes on.
std::optional<int> AnswerHelpOrVersion(const std::string& argument_text, TextOutput& out,
                                       bool slash_switches);

}  // namespace rolstat
