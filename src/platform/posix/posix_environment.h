#pragma once
// The process environment, read as it stands at each call.

#include "platform/environment.h"

namespace rolstat {

class PosixEnvironment : public Environment {
 public:
  std::optional<std::string> Get(const std::string& name) const override;
};

}  // namespace rolstat
