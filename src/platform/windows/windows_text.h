#pragma once
// Text between the program and the Win32 API, which takes UTF-16: host paths
// and host texts travel as UTF-8 inside the program, DOS texts (names from
// the data files, PATH, the argument text) as code page 437 bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rolstat {

// UTF-8 as UTF-16; a broken sequence becomes U+FFFD.
std::wstring WideOfUtf8(std::string_view utf8);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8OfWide(std::wstring_view wide);

// Code page 437 bytes as UTF-16, and back (see platform/common/cp437.h: a
// character the code page lacks becomes '?').
std::wstring WideOfCp437(std::string_view dos_text);
std::string Cp437OfWide(std::wstring_view wide);

// The text of a Win32 call that fills a buffer or tells the size it needs:
// `call(buffer, size)` returns the length written, or the size needed (its
// zero included) when `size` is too small, or 0 when it gives nothing.
std::wstring FilledText(const std::function<uint32_t(wchar_t* buffer, uint32_t size)>& call);

// The current directory, such as D:\BOARD or \\server\share\board; empty
// when it cannot be had.
std::wstring CurrentDirectoryWide();

// The full name of `path`, taken from the current directory (or that of the
// drive it names, for "C:bbs"), "/" made "\" and "." and ".." resolved;
// empty when the system gives none.
std::wstring FullPathWide(const std::wstring& path);

// `path` as the file calls are given it: as it is while its full name is
// shorter than MAX_PATH (260), else the full name in the "\\?\" form
// ("\\?\UNC\" for a network name), which the wide calls of every Windows
// take up to 32,767 characters long; Windows 10 1607 and later with long
// paths enabled would take the plain form too.
std::wstring LongPathForm(const std::wstring& path);

}  // namespace rolstat
