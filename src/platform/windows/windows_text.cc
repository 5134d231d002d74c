/*
 * Converts text between UTF-8, UTF-16 and code page 437, and gets paths from Win32 as wide
 * strings. The UTF-8 conversions ask for the length first, then fill a string of that size.
 * LongPathForm builds on FullPathWide, which like CurrentDirectoryWide leaves the buffer's growth
 * to FilledText. A failed conversion or query gives empty text, not an error.
 */
#include "platform/windows/windows_text.h"

#include <windows.h>

#include <limits>

#include "platform/common/cp437.h"

namespace rolstat {

std::wstring WideOfUtf8(std::string_view utf8) {
  // The API takes the length as an int and fails on zero, so empty and oversized text both end
  // here.
  if (utf8.empty() || utf8.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8OfWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  }
  return utf8;
}

std::wstring WideOfCp437(std::string_view dos_text) {
  const std::u16string units = Cp437ToUtf16(dos_text);
  return std::wstring(units.begin(), units.end());
}

std::string Cp437OfWide(std::wstring_view wide) {
  return Utf16ToCp437(std::u16string(wide.begin(), wide.end()));
}

std::wstring FilledText(const std::function<uint32_t(wchar_t* buffer, uint32_t size)>& call) {
  std::wstring text(256, L'\0');
  for (;;) {
    const uint32_t length = call(text.data(), static_cast<uint32_t>(text.size()));
    if (length < text.size()) {
      text.resize(length);
      return text;
    }
    // `length` counts the closing zero here: a path of 300 characters asks for 301, and the next
    // call returns 300, which fits. It is a loop because the text may grow between two calls.
    text.resize(length);
  }
}

std::wstring CurrentDirectoryWide() {
  return FilledText(
      [](wchar_t* buffer, uint32_t size) { return GetCurrentDirectoryW(size, buffer); });
}

std::wstring FullPathWide(const std::wstring& path) {
  if (path.empty()) return {};
  return FilledText([&](wchar_t* buffer, uint32_t size) {
    return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
  });
}

std::wstring LongPathForm(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) return path;
  const std::wstring full = FullPathWide(path);
  // An empty full name, from a failed query, also leaves `path` as it is.
  if (full.size() < MAX_PATH) return path;
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  // The two leading backslashes go: \\server\share becomes \\?\UNC\server\share.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace rolstat
