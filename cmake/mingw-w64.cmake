# What both Windows toolchain files share: cross-compiling rolstat.exe with
# Debian's mingw-w64 toolchain for ROLSTAT_MINGW_PROCESSOR (x86_64 or i686),
# its programs run under Wine in a prefix of ROLSTAT_WINE_ARCH (win64 or
# win32). Included by cmake/mingw-w64-x86_64.cmake and
# cmake/mingw-w64-i686.cmake, which set those two.
#
# Programs are linked statically, so rolstat.exe needs no DLL of the
# toolchain. Tests and build steps that run a built program run it under Wine
# (Debian's wine), with a Wine prefix of its own in the build folder, made by
# the build before anything runs in it (see cmake/wine_prefix.cmake).
foreach(setting IN ITEMS ROLSTAT_MINGW_PROCESSOR ROLSTAT_WINE_ARCH)
  if(NOT ${setting})
    message(FATAL_ERROR "cmake/mingw-w64.cmake: ${setting} is not set (use a toolchain file that sets it)")
  endif()
endforeach()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ROLSTAT_MINGW_PROCESSOR})

set(ROLSTAT_MINGW_PREFIX ${ROLSTAT_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${ROLSTAT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROLSTAT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROLSTAT_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROLSTAT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The programs run under Wine's loader of their own kind, which loads them
# itself. Debian's `wine` is the 32-bit loader wherever wine32 is installed:
# given a 64-bit program, which it cannot load, it hands it on to Wine's
# start program, whose ShellExecuteEx starts it as a process of its own, a
# launch that fails now and then on a loaded machine ("ShellExecuteEx
# failed"). Debian keeps both loaders in /usr/lib/wine; a Wine with one
# loader for both kinds has no wine64.
if(ROLSTAT_WINE_ARCH STREQUAL "win64")
  find_program(ROLSTAT_WINE_LOADER NAMES wine64 wine HINTS /usr/lib/wine REQUIRED)
else()
  find_program(ROLSTAT_WINE_LOADER wine HINTS /usr/lib/wine REQUIRED)
endif()
# The loader runs with the host's address randomisation off (setarch -R, of
# Debian's util-linux). Debian's Wine has no preloader to keep the address
# range Windows programs need free, and the kernel places a 64-bit
# program's heap anywhere in the gigabyte after its end: Wine's loader sits
# at 0x7d000000, so now and then its heap covers 0x7ffe0000, where Wine
# must map the page every Windows process shares, and the program ends at
# once with status 1 ("failed to map the shared user data", when Wine's err
# messages are on). Through Wine's start program the same failure was
# "ShellExecuteEx failed: Internal error". Not randomised, the heap starts
# just after the loader.
find_program(ROLSTAT_SETARCH setarch REQUIRED)
set(ROLSTAT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# WINEARCH only counts when the prefix is made; given every time, it makes
# Wine refuse a prefix of the other kind rather than run in it.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${ROLSTAT_WINE_PREFIX} WINEARCH=${ROLSTAT_WINE_ARCH} WINEDEBUG=-all
    ${ROLSTAT_SETARCH} -R ${ROLSTAT_WINE_LOADER})
