#pragma once
// The argument text of a command line holding `arguments` after the
// program's name, as main forms it.

#include <string>
#include <vector>

#include "app/run_sequence.h"

namespace rolstat {

inline std::string ArgumentTextFrom(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"rolstat"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ArgumentTextOf(static_cast<int>(argv.size()), argv.data());
}

}  // namespace rolstat
