// A stand-in for rename(2), preloaded into the program under test
// (LD_PRELOAD), that makes the program's rename fail or lets a signal come
// just before it, as ROLSTAT_RENAME_FAULT says: "EIO" fails it with that
// error; a signal number raises that signal first, then renames. Without
// the variable it only renames.

#include <dlfcn.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (const char* fault = getenv("ROLSTAT_RENAME_FAULT"); fault != nullptr) {
    if (strcmp(fault, "EIO") == 0) {
      errno = EIO;
      return -1;
    }
    if (const int signal_number = atoi(fault); signal_number > 0) raise(signal_number);
  }
  return real(from, to);
}
