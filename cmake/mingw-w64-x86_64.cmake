# Cross-compiling rolstat.exe for 64-bit Windows with Debian's mingw-w64
# toolchain (g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Programs are linked statically, so rolstat.exe needs no DLL of the
# toolchain. Tests and build steps that run a built program run it under Wine
# (Debian's wine), with a Wine prefix of its own in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROLSTAT_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROLSTAT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROLSTAT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROLSTAT_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROLSTAT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ROLSTAT_WINE wine REQUIRED)
set(ROLSTAT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${ROLSTAT_WINE_PREFIX} WINEDEBUG=-all ${ROLSTAT_WINE})
