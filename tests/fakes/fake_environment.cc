/*
 * A name set to empty text gives that text; only an unset one gives nullopt.
 */
#include "fakes/fake_environment.h"

namespace rolstat {

std::optional<std::string> FakeEnvironment::Get(const std::string& name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace rolstat
