#include "platform/windows/windows_dos_names.h"

#include "platform/dos_name_chars.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// The drive letter of a directory such as D:\BOARD, or 0 when it has none.
wchar_t DriveLetterOf(const std::wstring& directory) {
  if (directory.size() >= 2 && directory[1] == L':') {
    const wchar_t letter = Upper(directory[0]);
    if (letter >= L'A' && letter <= L'Z') return letter;
  }
  return 0;
}

// A PATH element that names a folder relative to the current one: one that
// starts neither with a separator nor with a drive letter, ":" and a
// separator.
bool IsRelativeFolder(std::string_view element) {
  if (!element.empty() && IsSeparator(element[0])) return false;
  return !(element.size() >= 3 && IsLetter(element[0]) && element[1] == ':' &&
           IsSeparator(element[2]));
}

// The full name of folder `element`, taken from the current folder (or, for
// "C:bbs", from that drive's); the element itself when the system gives none.
std::string FullFolderName(const std::string& element) {
  const std::wstring full = FullPathWide(WideOfCp437(element));
  return full.empty() ? element : Cp437OfWide(full);
}

}  // namespace

WindowsDosNames::WindowsDosNames(Lookup lookup) : lookup_(std::move(lookup)) {
  // An empty lookup falls back to the process's own environment.
  if (!lookup_) lookup_ = ProcessVariable;
}

std::string WindowsDosNames::HostPathOf(std::string_view dos_name) {
  std::string_view rest = dos_name;
  wchar_t drive = 0;
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    drive = Upper(static_cast<wchar_t>(rest[0]));
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsSeparator(rest[0]) && !(rest.size() >= 2 && IsSeparator(rest[1]))) {
    // Rooted on the current drive (a doubled separator starts a network name).
    drive = static_cast<wchar_t>(L'A' - 1 + CurrentDrive());
  }
  // Still 0 for a plain relative name and for a network name, which skip the lookup.
  if (drive != 0) {
    std::optional<std::wstring> root = lookup_(std::wstring(L"ROLSTAT_DRIVE_") + drive);
    if (root && !root->empty()) {
      while (!root->empty() && IsSeparator(root->back())) root->pop_back();
      while (!rest.empty() && IsSeparator(rest[0])) rest.remove_prefix(1);
      // With ROLSTAT_DRIVE_B set to C:\DATA\, both B:X.DAT and B:\X.DAT become C:\DATA\X.DAT.
      return Utf8OfWide(*root + L'\\' + WideOfCp437(rest));
    }
  }
  // Without a mapping the whole name is converted, its drive prefix included.
  return Utf8OfWide(WideOfCp437(dos_name));
}

int WindowsDosNames::CurrentDrive() {
  const wchar_t letter = DriveLetterOf(CurrentDirectoryWide());
  // Drives count from 1: C gives 3.
  return letter == 0 ? kWindowsFallbackDrive : letter - L'A' + 1;
}

std::optional<std::string> WindowsDosNames::CurrentDirectoryText() {
  const std::wstring current = CurrentDirectoryWide();
  if (DriveLetterOf(current) == 0) return std::nullopt;
  std::wstring_view inside = std::wstring_view(current).substr(2);
  while (!inside.empty() && IsSeparator(inside[0])) inside.remove_prefix(1);
  return Cp437OfWide(inside);
}

std::vector<std::string> WindowsDosNames::PathElements(std::string_view path) {
  std::vector<std::string> elements;
  std::string element;
  bool quoted = false;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || (path[i] == ';' && !quoted)) {
      elements.push_back(element.empty() || !IsRelativeFolder(element) ? element
                                                                       : FullFolderName(element));
      element.clear();
    } else if (path[i] == '"') {
      quoted = !quoted;
    } else {
      element += path[i] == '/' ? '\\' : path[i];
    }
  }
  return elements;
}

}  // namespace rolstat
