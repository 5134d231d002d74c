#pragma once
// Writing a directory into the request's DirText.

#include <string>
#include <string_view>

namespace rolstat {

// Puts `directory` and a zero byte at the front of `dir_text`; the rest keeps
// its blanks. A directory longer than `dir_text` holds is kept whole: the
// text grows to fit it.
inline void PutDirText(std::string& dir_text, std::string_view directory) {
  if (dir_text.size() < directory.size() + 1) dir_text.resize(directory.size() + 1, ' ');
  dir_text.replace(0, directory.size(), directory);
  dir_text[directory.size()] = '\0';
}

}  // namespace rolstat
