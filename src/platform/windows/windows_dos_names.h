#pragma once
// DOS names on Windows are the host's own: drive letters, "\" (or "/"),
// case-blind matching and the current drive are the system's, and PATH
// separates its directories with ";". Names are code page 437 bytes, turned
// into UTF-16 for the system, so a name from a board's files with an é in it
// finds the file with that é.
//
// ROLSTAT_DRIVE_X still maps drive X to a folder, so that a board copied
// from another machine works where it now lies: with ROLSTAT_DRIVE_C set to
// D:\copy, C:\WC30\USERS\ALLUSERS.DAT is read from
// D:\copy\WC30\USERS\ALLUSERS.DAT. A name that begins with a single "\" is
// on the current drive, and so is mapped when that drive is.
//
// PATH is read as Windows' own search reads it: quotes around an element (or
// a part of one) are dropped, and a ";" between them belongs to the element;
// "/" is a backslash; an element that starts neither at a drive's root nor
// with a backslash ("bbs", "..\bbs", "C:bbs") is a folder relative to the
// current folder, given in full. An empty element stays empty, and the
// search stops there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"

namespace rolstat {

// The drive taken as current when the current directory has no drive letter
// (a network folder, \\server\share\...): C, as on every DOS machine.
inline constexpr int kWindowsFallbackDrive = 3;

class WindowsDosNames : public DosNames {
 public:
  // The value of a host variable (ROLSTAT_DRIVE_X) exactly as the system
  // holds it, or nothing.
  using Lookup = std::function<std::optional<std::wstring>(const std::wstring& name)>;
  // `lookup` reads the process environment unless a test gives its own.
  explicit WindowsDosNames(Lookup lookup = {});

  // The name as UTF-8, the mapped drive's folder put in place of "X:".
  std::string HostPathOf(std::string_view dos_name) override;
  int CurrentDrive() override;
  std::optional<std::string> CurrentDirectoryText() override;
  char PathSeparator() const override { return ';'; }
  std::vector<std::string> PathElements(std::string_view path) override;

 private:
  Lookup lookup_;
};

}  // namespace rolstat
