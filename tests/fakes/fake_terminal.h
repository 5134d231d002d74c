#pragma once
// A terminal that shows nothing and remembers what it was asked.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal.h"

namespace rolstat {

class FakeTerminal : public Terminal {
 public:
  explicit FakeTerminal(bool colour = true) : colour_(colour) {}

  bool ShowsColour() override { return colour_; }
  void Update(const Screen& screen, bool urgent) override;
  // As off a terminal, unless told otherwise.
  bool FrameDue() override { return frames_due_; }
  void AwaitEntry(std::string_view question, std::string_view typed) override;
  void EndEntry() override { ++entries_ended_; }
  void AwaitCountdown(std::string_view reason, int seconds) override;
  void Finish(const Screen& screen, std::string_view stop_reason) override;

  void SetShowsColour(bool colour) { colour_ = colour; }
  // FrameDue's answer from now on.
  void SetFramesDue(bool due) { frames_due_ = due; }
  int updates() const { return updates_; }
  int urgent_updates() const { return urgent_updates_; }
  int finishes() const { return finishes_; }
  // The generation of the screen at the last urgent update: what a person
  // would have seen when the program last waited.
  uint64_t urgent_generation() const { return urgent_generation_; }
  // The same at the first urgent update: what was seen when the program
  // first waited.
  uint64_t first_urgent_generation() const { return first_urgent_generation_; }
  const std::optional<Screen>& finished_screen() const { return finished_screen_; }
  const std::string& stop_reason() const { return stop_reason_; }
  // The question and the digits of each wait of the entry field, in order.
  const std::vector<std::pair<std::string, std::string>>& entry_waits() const {
    return entry_waits_;
  }
  int entries_ended() const { return entries_ended_; }
  // The reason and the seconds of each countdown announced.
  struct Countdown {
    std::string reason;
    int seconds;
  };
  const std::vector<Countdown>& countdowns() const { return countdowns_; }

 private:
  bool colour_;
  bool frames_due_ = false;
  int updates_ = 0;
  int urgent_updates_ = 0;
  int finishes_ = 0;
  uint64_t urgent_generation_ = 0;
  uint64_t first_urgent_generation_ = 0;
  std::optional<Screen> finished_screen_;
  std::string stop_reason_;
  std::vector<std::pair<std::string, std::string>> entry_waits_;
  int entries_ended_ = 0;
  std::vector<Countdown> countdowns_;
};

}  // namespace rolstat
