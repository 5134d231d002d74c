# rolstat.exe under Wine: the Windows builds' own suite, and in a normal
# build the end-to-end tests of a cross-built rolstat.exe.
#
# Every test that runs a program under Wine requires the fixture of its
# prefix (wine, wine32), whose setup, support/make_wine_prefix.sh, makes the
# prefix where it is not there yet and starts the prefix's Wine server and
# Wine's service processes, with nothing of ctest's open, before the first
# test: otherwise the first tests to start would each wait for Wine's first
# start, and the service processes they started would hold their output open
# to the end of the suite. The server stays a while after its last program
# ends, for ctest runs one after another or side by side, then ends by
# itself; no test stops it, as another run may still be using it.

# A Windows build's suite runs under Wine in the build's own prefix, which
# the build made (see cmake/wine_prefix.cmake), by the build's emulator.
if(TARGET wine_prefix)
  add_test(NAME wine_prefix
    COMMAND env WINEPREFIX=${ROLSTAT_WINE_PREFIX} WINEARCH=${ROLSTAT_WINE_ARCH}
            ${CMAKE_CURRENT_SOURCE_DIR}/support/make_wine_prefix.sh ${ROLSTAT_WINESERVER}
            ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 900)
endif()

# End to end on Windows: the cross-built rolstat.exe under Wine (Debian wine,
# wine64) in the same pseudo-terminal, with the clock set by libfaketime
# (Debian faketime); added when ROLSTAT_WINDOWS_EXE names the program. The
# 32-bit build, ROLSTAT_WINDOWS32_EXE, is tested the same way under Wine's
# 32-bit side (Debian wine32) in a 32-bit prefix of its own.
set(ROLSTAT_WINDOWS_EXE "" CACHE FILEPATH "rolstat.exe to test end to end under Wine")
set(ROLSTAT_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH
    "Wine prefix for the end-to-end test of rolstat.exe, made on its first run")
set(ROLSTAT_WINDOWS32_EXE "" CACHE FILEPATH "32-bit rolstat.exe to test end to end under Wine")
set(ROLSTAT_WINE32_PREFIX "${CMAKE_BINARY_DIR}/wine32-prefix" CACHE PATH
    "32-bit Wine prefix (WINEARCH=win32) for the 32-bit rolstat.exe, made on its first run")
if((ROLSTAT_WINDOWS_EXE OR ROLSTAT_WINDOWS32_EXE) AND NOT WIN32)
  find_program(ROLSTAT_WINE wine)
  find_program(ROLSTAT_WINESERVER wineserver)
  find_library(ROLSTAT_FAKETIME NAMES libfaketime.so.1 faketime PATH_SUFFIXES faketime)
  if(NOT VTERM_FOUND OR NOT ROLSTAT_WINE OR NOT ROLSTAT_WINESERVER OR NOT ROLSTAT_FAKETIME)
    message(WARNING "libvterm, wine or libfaketime not found (Debian libvterm-dev, wine, wine64, wine32, "
                    "faketime; see tools/install-deps): rolstat.exe is not tested end to end")
  else()
    add_executable(windows_console_e2e e2e/windows_console_e2e.cc e2e/windows_pipe_e2e.cc
                   e2e/windows_window_hold_e2e.cc e2e/windows_e2e.cc)
    target_link_libraries(windows_console_e2e PRIVATE terminal_screen board_run GTest::gtest)
    # End of input from the NUL device: the countdown ends as soon as it is
    # shown (e2e/windows_null_input_e2e.cc).
    add_executable(windows_null_input_e2e e2e/windows_null_input_e2e.cc)
    target_link_libraries(windows_null_input_e2e PRIVATE terminal_screen GTest::gtest_main)
    # The report's name taken over while a planter races it.
    add_executable(windows_report_name_e2e e2e/windows_report_name_e2e.cc support/posix/name_planter.cc
                   support/example_board.cc)
    target_link_libraries(windows_report_name_e2e PRIVATE terminal_screen GTest::gtest_main)
  endif()
endif()

# The Wine tests of one rolstat.exe: `suffix` names them ("" for the 64-bit
# build, 32 for the 32-bit one), `arch` is the kind of its prefix (win64,
# win32), `faketime` the libfaketime that sets the clock of its runs, or ""
# where none can (Debian 12's does not reach Wine's 32-bit side: see
# e2e/windows_e2e.h). A prefix not yet there is made of that
# kind first; one of the other kind makes Wine refuse to run, so a 32-bit
# program is never tested in a 64-bit prefix by mistake. Sets
# rolstat_wine${suffix}, the command that runs a program of that kind, for
# the zip's test (packages.cmake).
function(rolstat_wine_tests suffix exe prefix arch faketime)
  if(NOT ROLSTAT_WINE OR NOT ROLSTAT_WINESERVER)
    return()
  endif()
  # The program runs under Wine's loader of its kind, with the host's address
  # randomisation off, as in the Windows builds (see cmake/mingw-w64.cmake):
  # Debian's wine would hand a 64-bit program on to Wine's start program. The
  # tests are given a script that starts it so.
  set(loader ${ROLSTAT_WINE})
  if(arch STREQUAL "win64")
    find_program(ROLSTAT_WINE64_LOADER wine64 HINTS /usr/lib/wine)
    if(ROLSTAT_WINE64_LOADER)
      set(loader ${ROLSTAT_WINE64_LOADER})
    endif()
  endif()
  find_program(ROLSTAT_SETARCH setarch)
  set(wine ${loader})
  if(ROLSTAT_SETARCH)
    set(wine ${CMAKE_CURRENT_BINARY_DIR}/wine-${arch})
    file(GENERATE OUTPUT ${wine}
      CONTENT "#!/bin/sh\n# Wine's loader for ${arch} programs, address randomisation off.\nexec '${ROLSTAT_SETARCH}' -R '${loader}' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  set(rolstat_wine${suffix} ${wine} PARENT_SCOPE)
  add_test(NAME wine${suffix}_prefix
    COMMAND env WINEPREFIX=${prefix} WINEARCH=${arch}
            ${CMAKE_CURRENT_SOURCE_DIR}/support/make_wine_prefix.sh ${ROLSTAT_WINESERVER} ${wine})
  set_tests_properties(wine${suffix}_prefix PROPERTIES FIXTURES_SETUP wine${suffix} TIMEOUT 900)
  if(TARGET windows_console_e2e)
    add_test(NAME windows${suffix}_console_e2e COMMAND windows_console_e2e)
    set_tests_properties(windows${suffix}_console_e2e PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED wine${suffix}
      ENVIRONMENT
      "ROLSTAT_WINDOWS_EXE=${exe};ROLSTAT_WINE=${wine};ROLSTAT_WINE_PREFIX=${prefix};ROLSTAT_FAKETIME=${faketime}")
    foreach(name null_input_e2e report_name_e2e)
      add_test(NAME windows${suffix}_${name} COMMAND windows_${name})
      set_tests_properties(windows${suffix}_${name} PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED wine${suffix}
        ENVIRONMENT "ROLSTAT_WINDOWS_EXE=${exe};ROLSTAT_WINE=${wine};ROLSTAT_WINE_PREFIX=${prefix}")
    endforeach()
  endif()
endfunction()
if(NOT WIN32)
  if(ROLSTAT_WINDOWS_EXE)
    rolstat_wine_tests("" ${ROLSTAT_WINDOWS_EXE} ${ROLSTAT_WINE_PREFIX} win64 "${ROLSTAT_FAKETIME}")
  endif()
  if(ROLSTAT_WINDOWS32_EXE)
    rolstat_wine_tests(32 ${ROLSTAT_WINDOWS32_EXE} ${ROLSTAT_WINE32_PREFIX} win32 "")
  endif()
endif()
