#include <memory>

#include "platform/windows/windows_dos_names.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_text.h"
#include "support/board_files.h"

namespace rolstat {

// The names read their drive folders from the given environment, whose
// values (host paths) are UTF-8.
std::unique_ptr<BoardFiles> MakeHostBoardFiles() {
  return std::make_unique<HostBoardFiles>(
      std::make_unique<WindowsFileSystem>(),
      [](FileSystem&, const Environment& environment) {
        return std::make_unique<WindowsDosNames>(
            [&environment](const std::wstring& name) -> std::optional<std::wstring> {
              const std::optional<std::string> value = environment.Get(Utf8OfWide(name));
              if (!value) return std::nullopt;
              return WideOfUtf8(*value);
            });
      },
      // A PATH element: code page 437, backslashes between the folders.
      [](const std::string& host_path) {
        std::string text = Cp437OfWide(WideOfUtf8(host_path));
        for (char& c : text) {
          if (c == '/') c = '\\';
        }
        return text;
      });
}

}  // namespace rolstat
