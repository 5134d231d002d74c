// The search for a data file in the current directory and then along PATH.
// PATH is the host's: its elements are split and read as the host reads
// them (":" or ";", quotes on Windows), and the walk stops at the first
// empty element, as it always has. An element names a DOS-style directory
// ("\BBS", "bbs", "C:\BBS") or, when it starts with "/", a host directory.

#include <string>

#include "data/dir_text.h"
#include "data/file_request.h"
#include "platform/dos_error_code.h"
#include "platform/dos_name_chars.h"

namespace rolstat {
namespace {

constexpr uint16_t kDirectoryAttribute = 0x10;

// Whether `dos_name` names an entry the search attribute admits. Ordinary
// files always count; there are no hidden or system files on this host, so
// only the directory bit widens the choice.
bool Admits(FileAccess& access, const std::string& dos_name) {
  EntryKind kind = access.files.Kind(access.names.HostPathOf(dos_name));
  if (kind == EntryKind::kFile) return true;
  return kind == EntryKind::kDirectory && (access.request.Attribute & kDirectoryAttribute) != 0;
}

}  // namespace

void FindOnPath(FileAccess& access) {
  FileRequest& request = access.request;
  request.ErrorCode = kDosFileNotFound;
  const std::string name = request.Name;
  if (name.empty()) return;
  if (Admits(access, name)) {
    PutDirText(request.DirText, "");
    request.ErrorCode = 0;
    return;
  }
  std::optional<std::string> path = access.environment.Get("PATH");
  if (!path) return;
  for (const std::string& element : access.names.PathElements(*path)) {
    if (element.empty()) return;
    std::string candidate = element;
    if (!IsSeparator(candidate.back())) candidate += candidate[0] == '/' ? '/' : '\\';
    candidate += name;
    if (Admits(access, candidate)) {
      PutDirText(request.DirText, element);
      request.ErrorCode = 0;
      return;
    }
  }
}

}  // namespace rolstat
