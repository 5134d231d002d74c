/*
 * Turns the system's local time into seconds since midnight and into date and time texts, and
 * sleeps on request. Each call works from a single reading, so its fields belong to the same
 * moment.
 */
#include "platform/windows/windows_clock.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rolstat {
namespace {

SYSTEMTIME Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

}  // namespace

double WindowsClock::ClockSeconds() {
  const SYSTEMTIME now = Now();
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

std::string WindowsClock::DateText() {
  const SYSTEMTIME now = Now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.wMonth, now.wDay, now.wYear % 10000);
  return text;
}

std::string WindowsClock::TimeText() {
  const SYSTEMTIME now = Now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  return text;
}

void WindowsClock::Pause(double seconds) {
  // Written as a negation so that NaN returns here too.
  if (!(seconds > 0)) return;
  // Rounded up, so 0.0004 s sleeps 1 ms, not 0; the cap keeps the milliseconds within a DWORD.
  Sleep(static_cast<DWORD>(std::ceil(std::min(seconds, 3600.0) * 1000)));
}

}  // namespace rolstat
