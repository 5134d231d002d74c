/*
 * Copies getenv's text into a string; an unset name gives nullopt, an empty value an empty string.
 */
#include "platform/posix/posix_environment.h"

#include <cstdlib>

namespace rolstat {

std::optional<std::string> PosixEnvironment::Get(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace rolstat
