#pragma once
// An environment held in a map, for tests: nothing is set until Set.

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/environment.h"

namespace rolstat {

class FakeEnvironment : public Environment {
 public:
  FakeEnvironment() = default;
  FakeEnvironment(std::initializer_list<std::pair<const std::string, std::string>> values)
      : values_(values) {}

  std::optional<std::string> Get(const std::string& name) const override;

  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  void Unset(const std::string& name) { values_.erase(name); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace rolstat
