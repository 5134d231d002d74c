#include "fakes/fake_terminal.h"

namespace rolstat {

void FakeTerminal::Update(const Screen& screen, bool urgent) {
  ++updates_;
  if (urgent) {
    ++urgent_updates_;
    urgent_generation_ = screen.generation;
  }
}

void FakeTerminal::Finish(const Screen& screen) {
  ++finishes_;
  finished_screen_ = screen;
}

}  // namespace rolstat
