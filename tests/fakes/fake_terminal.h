#pragma once
// A terminal that shows nothing and remembers what it was asked.

#include <cstdint>
#include <optional>

#include "platform/terminal.h"

namespace rolstat {

class FakeTerminal : public Terminal {
 public:
  explicit FakeTerminal(bool colour = true) : colour_(colour) {}

  bool ShowsColour() override { return colour_; }
  void Update(const Screen& screen, bool urgent) override;
  void Finish(const Screen& screen) override;

  void SetShowsColour(bool colour) { colour_ = colour; }
  int updates() const { return updates_; }
  int urgent_updates() const { return urgent_updates_; }
  int finishes() const { return finishes_; }
  // The generation of the screen at the last urgent update: what a person
  // would have seen when the program last waited.
  uint64_t urgent_generation() const { return urgent_generation_; }
  const std::optional<Screen>& finished_screen() const { return finished_screen_; }

 private:
  bool colour_;
  int updates_ = 0;
  int urgent_updates_ = 0;
  int finishes_ = 0;
  uint64_t urgent_generation_ = 0;
  std::optional<Screen> finished_screen_;
};

}  // namespace rolstat
