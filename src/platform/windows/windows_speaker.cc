/*
 * Times a tone against the tick count: Beep sounds it, then a sleep fills the remainder, blocking
 * the calling thread.
 */
#include "platform/windows/windows_speaker.h"

#include <windows.h>

#include <cmath>

namespace rolstat {
namespace {

// The frequencies Beep takes.
constexpr int kLowestHertz = 37;
constexpr int kHighestHertz = 32767;

}  // namespace

void WindowsSpeaker::PlayTone(int hertz, int ticks) {
  if (ticks <= 0) return;
  const auto milliseconds = static_cast<ULONGLONG>(std::lround(ticks / kTicksPerSecond * 1000));
  const ULONGLONG start = GetTickCount64();
  // A pitch outside the range becomes a silence of the same length.
  if (hertz >= kLowestHertz && hertz <= kHighestHertz) {
    Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds));
  }
  const ULONGLONG spent = GetTickCount64() - start;
  // The difference is unsigned, so without this test an overrunning Beep would wrap it into a huge
  // sleep.
  if (spent < milliseconds) Sleep(static_cast<DWORD>(milliseconds - spent));
}

}  // namespace rolstat
