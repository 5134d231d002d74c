#pragma once
// The characters of DOS names as every host reads them: letters compared
// without regard to case (ASCII letters only, as DOS compares them) and the
// two directory separators. For code page 437 bytes (char) and UTF-16 units
// (wchar_t) alike.

namespace rolstat {

// `c` in upper case when it is an ASCII letter, else `c` itself.
template <typename Char>
constexpr Char Upper(Char c) {
  return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

// An ASCII letter, as a drive letter must be.
template <typename Char>
constexpr bool IsLetter(Char c) {
  return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
}

// "\" or "/": both separate the directories of a DOS name.
template <typename Char>
constexpr bool IsSeparator(Char c) {
  return c == Char('\\') || c == Char('/');
}

}  // namespace rolstat
