// The screen when standard output is not a console: nothing while the run
// goes on, then the final screen once as 25 lines of UTF-8 text, exactly as
// on POSIX.

#include "platform/windows/windows_terminal.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/common/frame_composer.h"
#include "platform/windows/windows_text.h"
#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

Screen SampleScreen() {
  Screen screen;
  const std::string text = "\xc9\xcd Caf\x82 \x01";
  for (size_t i = 0; i < text.size(); ++i) {
    screen.cells[0][i].code = static_cast<uint8_t>(text[i]);
    screen.cells[0][i].foreground = 31;
  }
  screen.cells[24][79].code = '#';
  ++screen.generation;
  return screen;
}

TEST(WindowsTerminal, OffAConsoleWritesOnlyTheFinalScreenAsText) {
  HostTree tree;
  const std::string path = tree.Path("screen.txt");
  HANDLE file = CreateFileW(WideOfUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const Screen screen = SampleScreen();
  {
    WindowsTerminal terminal(file, true);
    EXPECT_FALSE(terminal.console());
    EXPECT_TRUE(terminal.ShowsColour());
    EXPECT_FALSE(terminal.FrameDue()) << "off a console no frame is ever due";
    terminal.Update(screen, true);
    terminal.Finish(screen, "");
    terminal.Finish(screen, "");  // once only
  }
  CloseHandle(file);
  const std::string written = board::reader::FileBytes(path);
  EXPECT_EQ(written, ScreenText(screen));
  EXPECT_TRUE(written.starts_with("\xe2\x95\x94\xe2\x95\x90 Caf\xc3\xa9 \xe2\x98\xba\n"))
      << written;
  EXPECT_EQ(written.find('\x1b'), std::string::npos);
}

TEST(WindowsTerminal, NoColourMeansTheMonochromeMapping) {
  WindowsTerminal terminal(nullptr, false);
  EXPECT_FALSE(terminal.ShowsColour());
  terminal.Finish(Screen{}, "");  // nowhere to write: nothing happens
}

}  // namespace
}  // namespace rolstat
