/*
 * Counts calls and copies their texts and the last screen, so tests can read them after the
 * caller's own have changed.
 */
#include "fakes/fake_terminal.h"

namespace rolstat {

void FakeTerminal::Update(const Screen& screen, bool urgent) {
  ++updates_;
  if (urgent) {
    // The first urgent generation is stored once; the other follows each urgent update.
    if (++urgent_updates_ == 1) first_urgent_generation_ = screen.generation;
    urgent_generation_ = screen.generation;
  }
}

void FakeTerminal::AwaitEntry(std::string_view question, std::string_view typed) {
  entry_waits_.emplace_back(question, typed);
}

void FakeTerminal::AwaitCountdown(std::string_view reason, int seconds) {
  countdowns_.push_back({std::string(reason), seconds});
}

void FakeTerminal::Finish(const Screen& screen, std::string_view stop_reason) {
  ++finishes_;
  finished_screen_ = screen;
  stop_reason_ = stop_reason;
}

}  // namespace rolstat
