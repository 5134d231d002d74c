/*
 * Looks for a data file by its bare name, then through the PATH search, and turns the directory
 * found into a full name that must itself match before it is given out. Every step passes its
 * input and result through the one shared request, so fields are set again before the next call.
 */
#include "app/locate_data_file.h"

#include "platform/dos_name_chars.h"

namespace rolstat {
namespace {

bool EndsInSeparator(const std::string& text) { return !text.empty() && IsSeparator(text.back()); }

// `directory` and `name` with one backslash between them, never two.
std::string JoinName(const std::string& directory, std::string_view name) {
  return directory + (EndsInSeparator(directory) ? "" : "\\") + std::string(name);
}

}  // namespace

std::optional<std::string> LocateDataFile(FileAccess& access, std::string_view bare_name) {
  FileRequest& request = access.request;
  request.Name = std::string(bare_name);
  CountMatches(access);
  if (request.MatchCount >= 1) return std::string(bare_name);

  request.DirText.assign(kDirTextSize, ' ');
  request.Drive = 0;
  request.Operation = kCurrentDirectory;
  DirectoryOp(access);
  int drive = request.Drive & 0xFF;
  // Drives count from 1 for A, so 4 gives D; 0 or anything above 26 falls back to C.
  char letter = drive >= 1 && drive <= 26 ? static_cast<char>('A' - 1 + drive) : 'C';

  request.DirText.assign(kDirTextSize, ' ');
  request.Name = std::string(bare_name);
  request.Attribute = 0;
  FindOnPath(access);
  // A search that found nothing leaves DirText all blanks.
  size_t zero = request.DirText.find('\0');
  if (zero == std::string::npos) return std::nullopt;
  std::string directory = request.DirText.substr(0, zero);

  std::string full;
  if (!directory.empty() && directory[0] == '/') {
    full = JoinName(directory, bare_name);
  } else {
    for (char& c : directory) c = Upper(c);
    if (directory.size() < 3 || directory[1] != ':' || directory[2] != '\\') {
      // A directory without a drive gets the current one: with D, both \BBS and BBS become D:\BBS.
      std::string prefix = std::string(1, letter) + ":";
      if (directory.empty() || directory[0] != '\\') {
        prefix += '\\';
      }
      directory = prefix + directory;
    }
    full = JoinName(directory, bare_name);
  }

  request.Name = full;
  CountMatches(access);
  if (request.MatchCount >= 1) return full;
  return std::nullopt;
}

}  // namespace rolstat
