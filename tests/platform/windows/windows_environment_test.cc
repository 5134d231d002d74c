// The environment and the command line of a Windows host, as DOS texts.

#include "platform/windows/windows_environment.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace rolstat {
namespace {

// Sets a process variable for the length of a test.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
};

TEST(WindowsEnvironment, GivesValuesInCodePage437) {
  ScopedVariable board(L"ROLSTAT_TEST_BOARD", L"C:\\Caf\u00e9\\\u0141\u00f3d\u017a");
  ScopedVariable empty(L"ROLSTAT_TEST_EMPTY", L"");
  const WindowsEnvironment environment;
  EXPECT_EQ(environment.Get("ROLSTAT_TEST_BOARD"),
            "C:\\Caf\x82\\?\xa2"
            "d?");
  EXPECT_EQ(environment.Get("rolstat_test_board"),
            "C:\\Caf\x82\\?\xa2"
            "d?");  // any case
  EXPECT_EQ(environment.Get("ROLSTAT_TEST_EMPTY"), "");
  EXPECT_EQ(environment.Get("ROLSTAT_TEST_UNSET"), std::nullopt);
  EXPECT_EQ(ProcessVariable(L"ROLSTAT_TEST_BOARD"), L"C:\\Caf\u00e9\\\u0141\u00f3d\u017a");
}

TEST(WindowsEnvironment, ALongValueComesWhole) {
  const std::wstring path(5000, L'x');
  ScopedVariable variable(L"ROLSTAT_TEST_LONG", path.c_str());
  EXPECT_EQ(WindowsEnvironment().Get("ROLSTAT_TEST_LONG"), std::string(5000, 'x'));
}

// The argument text a command line gives, as the run takes it.
std::string ArgumentTextOfLine(const wchar_t* line) {
  return ArgumentTextOf(ArgumentsOfCommandLine(line));
}

TEST(WindowsCommandLine, GivesTheArgumentsAfterTheProgramsName) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"rolstat.exe 7", "7"},
      {L"rolstat", ""},
      {L"\"C:\\Program Files\\rolstat\\rolstat.exe\" 007", "007"},
      {L"rolstat.exe    12   34", "12 34"},
      {L"rolstat.exe \"7\"", "7"},            // the quotes are the shell's
      {L"rolstat.exe \"1  5\" x", "1  5 x"},  // blanks inside them stay
      {L"rolstat.exe \t9", "9"},
      {L"rolstat.exe caf\u00e9 \u20ac", "caf\x82 ?"},  // code page 437
  };
  for (const auto& [line, text] : cases) {
    EXPECT_EQ(ArgumentTextOfLine(line), text) << testing::PrintToString(std::wstring(line));
  }
  EXPECT_EQ(ArgumentsOfCommandLine(L"rolstat.exe 7 8"),
            (std::vector<std::string>{"rolstat.exe", "7", "8"}));
}

}  // namespace
}  // namespace rolstat
