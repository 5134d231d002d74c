/*
 * Supplies the Windows versions of the report helpers: the report output, the write for a stop,
 * and a check that a path names a plain file with no second name.
 */
#include "support/host_report.h"

#include <windows.h>

#include "platform/windows/windows_report_output.h"
#include "platform/windows/windows_report_stop.h"
#include "platform/windows/windows_text.h"

namespace rolstat {

std::unique_ptr<ReportOutput> MakeHostReportOutput() {
  return std::make_unique<WindowsReportOutput>();
}

void WriteHostReportForStop() { WriteReportForStop(); }

bool IsFileOfItsOwn(const std::string& path) {
  std::wstring wide = WideOfUtf8(path);
  for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
  // The reparse flag opens a link itself, not its target, and the backup flag lets a directory
  // open, so the attributes below can rule out both.
  HANDLE file = CreateFileW(
      wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
         info.nNumberOfLinks == 1;
}

}  // namespace rolstat
