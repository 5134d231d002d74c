# Cross-compiling rolstat.exe for 64-bit Windows (7 and later) with Debian's
# mingw-w64 toolchain (g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Its tests run under Wine's 64-bit side (Debian's wine64) in a 64-bit
# prefix. What the Windows builds share is in cmake/mingw-w64.cmake.
set(ROLSTAT_MINGW_PROCESSOR x86_64)
set(ROLSTAT_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
