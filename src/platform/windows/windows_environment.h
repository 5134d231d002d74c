#pragma once
// The process environment and command line of a Windows host. The API gives
// them as UTF-16; the program takes them as DOS texts, in code page 437.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace rolstat {

class WindowsEnvironment : public Environment {
 public:
  // The value in code page 437, read as it stands at each call; a character
  // the code page lacks becomes '?'. Names are matched without regard to
  // case, as the system does (PATH is often spelt "Path").
  std::optional<std::string> Get(const std::string& name) const override;
};

// A variable's value exactly as the system holds it, or nothing.
std::optional<std::wstring> ProcessVariable(const std::wstring& name);

// The arguments of `command_line`, the program's name first, split by the
// system's rules for quotes and backslashes, in code page 437.
std::vector<std::string> ArgumentsOfCommandLine(std::wstring_view command_line);

}  // namespace rolstat
