#include "app/help_and_version.h"

#include "app/program_version.h"

namespace rolstat {
namespace {

// Exit status when the answer could not be written (a closed pipe, a full
// disk): the answer is then not there, so success would be a lie.
constexpr int kAnswerNotWritten = 1;

// One screen of 24 lines, so that nothing scrolls off a 25-row terminal
// before the prompt; the manual holds the rest.
constexpr const char* kUsage =
    "Usage: rolstat [conference]\n"
    "       rolstat --help | -h | --version     (on Windows also rolstat /?)\n"
    "\n"
    "Writes the usage report of one conference (message area) of a bulletin-board\n"
    "system, showing each figure on a framed 80x25 text screen. The conference is\n"
    "0 to 999: the argument's first three characters when they are all digits\n"
    "(rolstat 7, rolstat 007); otherwise an entry field asks for it.\n"
    "\n"
    "Reads, never writes or locks: MAKEWILD.DAT and CONFDESC.DAT (in the current\n"
    "directory, else along PATH), then MSG<nnn>.DAT and ALLUSERS.DAT where those\n"
    "files say. Writes CONF<nnn>.RPT in the current directory, in code page 437\n"
    "with CR LF line ends (iconv -f CP437 -t UTF-8 CONF007.RPT shows it in UTF-8).\n"
    "\n"
    "Environment: PATH, ROLSTAT_DRIVE_X (the directory for drive X:), NO_COLOR, TERM\n"
    "Exit status:\n"
    "  0      the report is complete\n"
    "  1      MAKEWILD.DAT or CONFDESC.DAT not found, or no usable highest number\n"
    "  2      ALLUSERS.DAT not found; the report ends at the user list heading\n"
    "  3      a file operation failed; the screen shows its error code\n"
    "  4      the fatal-error screen (conference out of range, bad record, ...)\n"
    "  5      memory ran out even for that screen, or an internal error\n"
    "  6      input ended at the entry field before Enter or Esc: no report made\n"
    "  128+n  stopped by signal n (on Windows, Ctrl+C gives 0xC000013A)\n"
    "See man rolstat (rolstat.txt beside rolstat.exe on Windows) for the rest.\n";

}  // namespace

std::string UsageText() { return kUsage; }

std::string VersionText() { return "rolstat " + std::string(ProgramVersion()) + "\n"; }

bool AsksForHelp(const std::string& argument_text, bool slash_switches) {
  return argument_text == "--help" || argument_text == "-h" ||
         (slash_switches && argument_text == "/?");
}

std::optional<int> AnswerHelpOrVersion(const std::string& argument_text, TextOutput& out,
                                       bool slash_switches) {
  std::string answer;
  if (AsksForHelp(argument_text, slash_switches)) {
    answer = UsageText();
  } else if (argument_text == "--version") {
    answer = VersionText();
  } else {
    return std::nullopt;
  }
  return out.Write(answer) ? 0 : kAnswerNotWritten;
}

}  // namespace rolstat
