#include "app/help_and_version.h"

#include "app/program_version.h"

namespace rolstat {
namespace {

// Exit status when the answer could not be written (a closed pipe, a full
// disk): the answer is then not there, so success would be a lie.
constexpr int kAnswerNotWritten = 1;

constexpr const char* kUsage =
    "Usage: rolstat [conference]\n"
    "       rolstat --help | -h | --version\n"
    "       rolstat /?   (on Windows: the same as --help)\n"
    "\n"
    "Writes the usage report of one conference (message area) of a bulletin-board\n"
    "system, showing each figure on a framed 80x25 text screen.\n"
    "\n"
    "  conference  0 to 999: the first three characters of the argument, when they\n"
    "              are all digits (rolstat 7, rolstat 007); otherwise a three-digit\n"
    "              entry field asks for it.\n"
    "\n"
    "Reads, never writes or locks: MAKEWILD.DAT and CONFDESC.DAT (in the current\n"
    "directory, else along PATH), then MSG<nnn>.DAT and ALLUSERS.DAT where those\n"
    "files say. Writes the report CONF<nnn>.RPT in the current directory, in code\n"
    "page 437 with CR LF line ends; on a UTF-8 terminal\n"
    "    iconv -f CP437 -t UTF-8 CONF007.RPT\n"
    "shows it.\n"
    "\n"
    "Environment:\n"
    "  PATH             searched for MAKEWILD.DAT and CONFDESC.DAT\n"
    "  ROLSTAT_DRIVE_X  the directory that stands for drive X: in the board's\n"
    "                   paths (when unset: / on POSIX, the drive on Windows)\n"
    "  NO_COLOR         when not empty: no colour, the monochrome screen in the\n"
    "                   terminal's own colours\n"
    "  TERM             unset or dumb (POSIX): no control sequences, the final\n"
    "                   screen as plain text\n"
    "\n"
    "Exit status:\n"
    "  0      the report is complete\n"
    "  1      stopped with a message: MAKEWILD.DAT or CONFDESC.DAT not found, or no\n"
    "         usable highest conference number\n"
    "  2      ALLUSERS.DAT not found; the report ends at the user list heading\n"
    "  3      a file operation failed; the screen shows its error code\n"
    "  4      the fatal-error screen (conference out of range or missing, a bad\n"
    "         record, a value too large, the report not written, memory ran out)\n"
    "  5      memory ran out even for that screen, or an internal error\n"
    "  128+n  stopped by signal n (on Windows, Ctrl+C gives 0xC000013A)\n"
    "\n"
    "The manual: man rolstat (rolstat.txt beside rolstat.exe on Windows).\n";

}  // namespace

std::string UsageText() { return kUsage; }

std::string VersionText() { return "rolstat " + std::string(ProgramVersion()) + "\n"; }

bool AsksForHelp(const std::string& argument_text, bool slash_switches) {
  return argument_text == "--help" || argument_text == "-h" || (slash_switches && argument_text == "/?");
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
