# Cross-compiling rolstat for Linux on IBM Z (s390x), a big-endian
# processor, with Debian's g++-s390x-linux-gnu: its tests show that rolstat
# reads the board's little-endian records the same on any host.
#
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
#
# Its tests run under qemu-s390x (Debian's qemu-user). What the Linux cross
# builds share is in cmake/linux-cross.cmake.
set(ROLSTAT_CROSS_TRIPLE s390x-linux-gnu)
set(ROLSTAT_CROSS_PROCESSOR s390x)
set(ROLSTAT_QEMU qemu-s390x)
set(ROLSTAT_DEB_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
