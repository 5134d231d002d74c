#pragma once
// The argument text of a command line holding `arguments` after the
// program's name, as main forms it.

#include <string>
#include <vector>

#include "app/command_line.h"

namespace rolstat {

inline std::string ArgumentTextFrom(const std::vector<std::string>& arguments) {
  std::vector<std::string> line{"rolstat"};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return ArgumentTextOf(line);
}

}  // namespace rolstat
