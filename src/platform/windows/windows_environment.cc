#include "platform/windows/windows_environment.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/windows/windows_text.h"

namespace rolstat {

std::optional<std::string> WindowsEnvironment::Get(const std::string& name) const {
  const std::optional<std::wstring> value = ProcessVariable(WideOfUtf8(name));
  if (!value) return std::nullopt;
  return Cp437OfWide(*value);
}

std::optional<std::wstring> ProcessVariable(const std::wstring& name) {
  SetLastError(ERROR_SUCCESS);
  std::wstring value = FilledText([&](wchar_t* buffer, uint32_t size) {
    return GetEnvironmentVariableW(name.c_str(), buffer, size);
  });
  // Nothing came: the variable is set but empty, or not set at all.
  if (value.empty() && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return value;
}

std::vector<std::string> ArgumentsOfCommandLine(std::wstring_view command_line) {
  std::vector<std::string> arguments;
  const std::wstring text(command_line);
  int count = 0;
  // An empty line would give the path of this program instead.
  if (text.find_first_not_of(L" \t") == std::wstring::npos) return arguments;
  LPWSTR* split = CommandLineToArgvW(text.c_str(), &count);
  if (split == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Cp437OfWide(split[i]));
  LocalFree(split);
  return arguments;
}

}  // namespace rolstat
