# What the Linux cross toolchain files share: cross-compiling rolstat for
# another processor with Debian's cross compiler for ROLSTAT_CROSS_TRIPLE
# (g++-<triple>, whose libraries and headers live in /usr/<triple>), its
# programs run by qemu-user (Debian's qemu-user, ROLSTAT_QEMU).
# ROLSTAT_DEB_ARCH is the Debian architecture, for the package
# (tools/make-packages). Included by cmake/aarch64-linux-gnu.cmake,
# cmake/arm-linux-gnueabihf.cmake and cmake/s390x-linux-gnu.cmake.
foreach(setting IN ITEMS ROLSTAT_CROSS_TRIPLE ROLSTAT_CROSS_PROCESSOR ROLSTAT_QEMU ROLSTAT_DEB_ARCH)
  if(NOT ${setting})
    message(FATAL_ERROR "cmake/linux-cross.cmake: ${setting} is not set (use a toolchain file that sets it)")
  endif()
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ROLSTAT_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${ROLSTAT_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ROLSTAT_CROSS_TRIPLE}-g++)

set(ROLSTAT_CROSS_ROOT /usr/${ROLSTAT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${ROLSTAT_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run with one set of the target's libraries, never a mix:
# where Debian's own are installed for the target's architecture (libc6 and
# libstdc++6 of arm64 or armhf, as tools/install-deps installs them for the
# packages' Depends), those, as on the target itself; elsewhere the cross
# toolchain's copies, with /usr/<triple> as the root the loader sees. (With
# that root, the loader still finds the others through this machine's
# library cache, and a loader and C library of different builds crash.)
find_program(ROLSTAT_QEMU_PROGRAM ${ROLSTAT_QEMU} REQUIRED)
if(EXISTS /lib/${ROLSTAT_CROSS_TRIPLE}/libc.so.6)
  if(NOT EXISTS /usr/lib/${ROLSTAT_CROSS_TRIPLE}/libstdc++.so.6)
    message(FATAL_ERROR "libc6:${ROLSTAT_DEB_ARCH} is installed without libstdc++6:${ROLSTAT_DEB_ARCH}: "
                        "install that too (tools/install-deps)")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ROLSTAT_QEMU_PROGRAM})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ROLSTAT_QEMU_PROGRAM} -L ${ROLSTAT_CROSS_ROOT})
endif()
