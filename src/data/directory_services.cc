// The directory questions of the data layer: does a name exist, and which
// drive and directory are current.

#include <string>

#include "data/dir_text.h"
#include "data/file_request.h"
#include "platform/dos_error_code.h"

namespace rolstat {
namespace {

// The longest directory text, its zero byte included.
constexpr size_t kDirectoryTextLimit = 64;

// The outcome of one directory operation, before Drive is set.
uint16_t RunDirectoryOp(FileAccess& access) {
  FileRequest& request = access.request;
  // 1 reads the current directory; 2 to 4 would change, make or remove one.
  if (request.Operation < kCurrentDirectory || request.Operation > 4) {
    return kDosInvalidFunction;
  }
  // An empty directory text skips the directory call itself.
  if (request.DirText.empty()) return 0;
  if (request.Operation != kCurrentDirectory) {
    // Changing, making or removing directories is never done by this
    // program, and this layer changes nothing on the host.
    return kDosAccessDenied;
  }
  std::string text;
  int drive = request.Drive & 0xFF;
  // Drives other than the current one have no current directory here but
  // their root.
  if (drive == 0 || drive == access.names.CurrentDrive()) {
    std::optional<std::string> current = access.names.CurrentDirectoryText();
    if (!current) return kDosPathNotFound;
    text = *current;
  }
  // A directory too deep for the text is refused rather than cut.
  if (text.size() + 1 > kDirectoryTextLimit) return kDosPathNotFound;
  PutDirText(request.DirText, text);
  return 0;
}

}  // namespace

// Wildcards are not expanded: the program only ever asks about whole names.
void CountMatches(FileAccess& access) {
  std::string path = access.names.HostPathOf(access.request.Name);
  access.request.MatchCount = access.files.Kind(path) == EntryKind::kNone ? 0 : 1;
}

void DirectoryOp(FileAccess& access) {
  access.request.ErrorCode = RunDirectoryOp(access);
  access.request.Drive =
      static_cast<uint16_t>((access.request.Drive & 0xFF00) | (access.names.CurrentDrive() & 0xFF));
}

}  // namespace rolstat
