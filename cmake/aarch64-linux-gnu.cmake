# Cross-compiling rolstat for Linux on 64-bit ARM (Debian's arm64: a
# Raspberry Pi 3 or later with a 64-bit system) with Debian's
# g++-aarch64-linux-gnu:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# Its tests run under qemu-aarch64 (Debian's qemu-user). What the Linux cross
# builds share is in cmake/linux-cross.cmake.
set(ROLSTAT_CROSS_TRIPLE aarch64-linux-gnu)
set(ROLSTAT_CROSS_PROCESSOR aarch64)
set(ROLSTAT_QEMU qemu-aarch64)
set(ROLSTAT_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
