# End to end: rolstat itself in a pseudo-terminal, its output decoded by
# libvterm (Debian libvterm-dev, installed by tools/install-deps).
# Not in a cross build: no libvterm of the target is installed; there the
# normal build's terminal test, given as ROLSTAT_HOST_BUILD, runs this
# build's program (through its emulator).
find_package(PkgConfig)
if(PkgConfig_FOUND AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(VTERM IMPORTED_TARGET vterm)
endif()
if(VTERM_FOUND)
  add_library(terminal_screen STATIC e2e/terminal_screen.cc e2e/screen_text.cc e2e/wine_environment.cc
              e2e/e2e_board.cc e2e/process_look.cc support/host_tree.cc support/posix/program_run.cc
              support/posix/job_shell.cc)
  target_include_directories(terminal_screen PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(terminal_screen PUBLIC board_writer small_board PkgConfig::VTERM GTest::gtest util)
  add_executable(terminal_e2e e2e/terminal_e2e.cc e2e/terminal_question_e2e.cc)
  target_link_libraries(terminal_e2e PRIVATE terminal_screen GTest::gtest_main)
  add_dependencies(terminal_e2e rolstat)
  add_test(NAME terminal_e2e COMMAND terminal_e2e)
  set_tests_properties(terminal_e2e PROPERTIES
    ENVIRONMENT "ROLSTAT_BINARY=$<TARGET_FILE:rolstat>" TIMEOUT 900)
elseif(ROLSTAT_HOST_BUILD AND CMAKE_CROSSCOMPILING AND NOT WIN32)
  foreach(name terminal_e2e terminal_jobs_e2e terminal_stall_e2e)
    add_test(NAME ${name} COMMAND ${ROLSTAT_HOST_BUILD}/tests/${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "ROLSTAT_BINARY=${ROLSTAT_PROGRAM_RUN}" TIMEOUT 900)
  endforeach()
elseif(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  message(WARNING "libvterm not found (Debian package libvterm-dev, see tools/install-deps): "
                  "the end-to-end terminal tests are not built")
endif()

# The same terminal with rolstat as a job that Ctrl+Z stops and the shell
# continues or moves to the background and back, left non-blocking with a
# reader that falls behind, and with its output suspended (the cases wait out the program's bound on
# a terminal that takes nothing, a few seconds each).
if(VTERM_FOUND)
  foreach(name terminal_jobs_e2e terminal_nonblocking_e2e terminal_stall_e2e)
    add_executable(${name} e2e/${name}.cc)
    target_link_libraries(${name} PRIVATE terminal_screen GTest::gtest_main)
    add_dependencies(${name} rolstat)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "ROLSTAT_BINARY=$<TARGET_FILE:rolstat>" TIMEOUT 900)
  endforeach()
endif()

# Memory running out, end to end: rolstat_failing_allocation is rolstat with
# allocation functions that fail where the environment asks
# (e2e/failing_allocation.cc), a test-only build that is never installed;
# allocation_e2e runs it, and the real program for an abort, in the same
# pseudo-terminal as terminal_e2e.
if(VTERM_FOUND)
  add_executable(rolstat_failing_allocation ${PROJECT_SOURCE_DIR}/src/app/main.cc e2e/failing_allocation.cc)
  target_link_libraries(rolstat_failing_allocation PRIVATE rolstat_core)
  add_executable(allocation_e2e e2e/allocation_e2e.cc)
  target_link_libraries(allocation_e2e PRIVATE terminal_screen GTest::gtest_main)
  add_dependencies(allocation_e2e rolstat rolstat_failing_allocation)
  add_test(NAME allocation_e2e COMMAND allocation_e2e)
  set_tests_properties(allocation_e2e PROPERTIES TIMEOUT 900 ENVIRONMENT
    "ROLSTAT_BINARY=$<TARGET_FILE:rolstat>;ROLSTAT_FAILING_ALLOCATION_BINARY=$<TARGET_FILE:rolstat_failing_allocation>")
endif()
