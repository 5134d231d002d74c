# Cross-compiling rolstat.exe for 32-bit Windows (7 and later), the editions
# that still run DOS programs, with Debian's mingw-w64 toolchain
# (g++-mingw-w64-i686-posix):
#
#   cmake -S . -B build-windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
#
# Its tests run under Wine's 32-bit side (Debian's wine32, of the i386
# architecture) in a 32-bit prefix (WINEARCH=win32): the program then meets
# the system a 32-bit Windows has, with no 64-bit side beside it. What the
# Windows builds share is in cmake/mingw-w64.cmake.
set(ROLSTAT_MINGW_PROCESSOR i686)
set(ROLSTAT_WINE_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
