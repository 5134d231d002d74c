#pragma once
// A console window that Windows opened for this program alone (started by a
// double click in Explorer, or from a shortcut) closes the moment the
// program ends, and its final screen with it. There the run ends by asking
// for a key and waiting for one; in a console it shares with a shell, or
// with anything else, it ends as ever.

#include <functional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/text_output.h"

namespace rolstat {

// How many processes are attached to this process's console, as
// GetConsoleProcessList counts them (0 when it has none).
using ConsoleProcessCount = std::function<unsigned long()>;
unsigned long AttachedConsoleProcesses();

// Whether the program runs under Wine. Started from a Unix shell, its
// console is that shell's terminal, which stays open after the program
// ends, though the count may say the console is the program's alone (it
// does for a 32-bit program).
bool RunsUnderWine();

// The question the held window asks, at the cursor below the final screen.
inline constexpr std::string_view kHoldQuestion = "Press any key to close this window.";

// At the end of a run whose screen and keys were the console's
// (`console_run`): where `count` says the console is this process's alone,
// writes kHoldQuestion to `out`, lets `forget_typed` drop the keys typed
// before it, and waits for a key from `keyboard`. True when it waited.
bool HoldOwnWindow(const ConsoleProcessCount& count, bool console_run, Keyboard& keyboard,
                   TextOutput& out, const std::function<void()>& forget_typed);

}  // namespace rolstat
