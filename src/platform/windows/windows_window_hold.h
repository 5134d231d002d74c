#pragma once
// A console window that Windows opened for this program alone closes the
// moment the program ends, and its final screen with it. Where a person
// started it from the desktop (a double click in Explorer, a shortcut), the
// run ends by asking for a key and waiting for one; started any other way
// (from a shell, by `start`, by a scheduled task or another launcher that
// gives it a console of its own) it ends as ever, so that nothing unattended
// waits for a key that never comes.

#include <functional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/text_output.h"

namespace rolstat {

// What the decision is made of, as the host finds it.
struct HoldFacts {
  bool console_run = false;               // the screen and the keys were the console's
  unsigned long console_processes = 0;    // attached to the console (0: it has none)
  bool started_by_desktop_shell = false;  // the parent process is Explorer
  bool window_visible = false;            // the console's window is shown on the desktop
  bool in_job = false;                    // the process is in a job, as a scheduled task's is
};

// Whether the run's end waits for a key: only for a person's start from
// the desktop, in a visible console window of the program's own, whose
// screen and keys the run used; never in a job.
bool HoldsWindow(const HoldFacts& facts);

// The facts of this process now; `console_run` as the caller knows it. A
// fact that cannot be found counts against waiting, and the window's is
// looked at only where all the others are for it.
HoldFacts HostHoldFacts(bool console_run);

// The question the held window asks, at the cursor below the final screen.
inline constexpr std::string_view kHoldQuestion = "Press any key to close this window.";

// Where HoldsWindow(`facts`) says so: writes kHoldQuestion to `out`, lets
// `forget_typed` drop the keys typed before it, and waits for a key from
// `keyboard`. True when it waited.
bool HoldOwnWindow(const HoldFacts& facts, Keyboard& keyboard, TextOutput& out,
                   const std::function<void()>& forget_typed);

}  // namespace rolstat
