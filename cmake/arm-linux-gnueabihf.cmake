# Cross-compiling rolstat for Linux on 32-bit ARM (Debian's armhf: ARMv7
# with hardware floating point, a Raspberry Pi 2 or later with a 32-bit
# system) with Debian's g++-arm-linux-gnueabihf:
#
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
#
# Its tests run under qemu-arm (Debian's qemu-user). What the Linux cross
# builds share is in cmake/linux-cross.cmake.
set(ROLSTAT_CROSS_TRIPLE arm-linux-gnueabihf)
set(ROLSTAT_CROSS_PROCESSOR arm)
set(ROLSTAT_QEMU qemu-arm)
set(ROLSTAT_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
