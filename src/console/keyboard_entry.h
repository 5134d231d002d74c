#pragma once
// The digits-only entry field, the timed wait and the beep.

#include <optional>
#include <string>

#include "console/console.h"

namespace rolstat {

// The digits typed when Enter ends the field, an empty text for Esc; nothing
// when input ends before either: no answer was given, whatever was typed.
std::optional<std::string> EntryField(Console& console, int row, int column, int length);
// Returns after `seconds` or at the first key (which is consumed).
void TimedWait(Console& console, int seconds);
void Beep(Console& console, int hertz);
// The two falling beeps that announce a stop with a message or a failure.
void SoundAlarm(Console& console);

}  // namespace rolstat
