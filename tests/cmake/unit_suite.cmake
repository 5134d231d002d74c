# The unit suite: every *_test.cc in one program, rolstat_tests, whose
# cases ctest lists one by one; the fakes, the in-process whole run and the
# fuzz target's library it links.

# The in-memory fakes of the host seams: test support, never linked into
# rolstat itself.
file(GLOB ROLSTAT_FAKES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fakes/*.cc)
add_library(rolstat_fakes STATIC ${ROLSTAT_FAKES})
target_include_directories(rolstat_fakes PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rolstat_fakes PUBLIC rolstat_core)

# Every *_test.cc under tests/ (mirroring src/) joins one test binary. What
# lies in a folder named after a host (ROLSTAT_HOSTS) is that host's own:
# its side's tests, and tests of the real program that need the host's
# process machinery (pseudo-terminals, signals, file-size limits). Only the
# host being built for takes them.
# (Paths are matched below tests/, whatever folders hold the checkout.)
file(GLOB_RECURSE ROLSTAT_ALL_TESTS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *_test.cc)
# The folders tests may lie in: each layer's, with a folder per host where a
# layer has host tests of its own.
rolstat_require_folders(${CMAKE_CURRENT_SOURCE_DIR} "${ROLSTAT_ALL_TESTS}"
  app app/posix app/windows console data errors examples examples/posix fuzz platform platform/common
  platform/posix platform/windows report run suite/windows tools/makeboard values)
set(ROLSTAT_TEST_SOURCES ${ROLSTAT_ALL_TESTS})
list(FILTER ROLSTAT_TEST_SOURCES EXCLUDE REGEX "(^|/)(${ROLSTAT_HOST_NAMES})/")
set(ROLSTAT_HOST_TESTS ${ROLSTAT_ALL_TESTS})
list(FILTER ROLSTAT_HOST_TESTS INCLUDE REGEX "(^|/)${ROLSTAT_HOST}/")
list(APPEND ROLSTAT_TEST_SOURCES ${ROLSTAT_HOST_TESTS})
file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/support
     ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cc)
rolstat_require_folders(${CMAKE_CURRENT_SOURCE_DIR}/support "${support_sources}" . preload ${ROLSTAT_HOSTS})
file(GLOB ROLSTAT_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/support/${ROLSTAT_HOST}/*.cc)
# The small-board builder, which the end-to-end tests use too, and the
# in-process whole run, which the fuzz target uses too, are libraries of
# their own.
list(REMOVE_ITEM ROLSTAT_TEST_SUPPORT ${CMAKE_CURRENT_SOURCE_DIR}/support/board_run.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/support/example_board.cc ${CMAKE_CURRENT_SOURCE_DIR}/support/small_board.cc)
add_library(small_board STATIC support/small_board.cc)
target_include_directories(small_board PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(small_board PUBLIC board_writer)
add_library(board_run STATIC support/board_run.cc support/example_board.cc)
target_include_directories(board_run PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(board_run PUBLIC rolstat_core rolstat_fakes board_writer small_board)
add_subdirectory(fuzz)

add_executable(rolstat_tests ${ROLSTAT_TEST_SOURCES} ${ROLSTAT_TEST_SUPPORT})
target_include_directories(rolstat_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rolstat_tests PRIVATE rolstat_core rolstat_fakes board_writer board_run rolstat_fuzz_run
                      GTest::gtest_main)
if(WIN32)
  target_link_libraries(rolstat_tests PRIVATE version)  # the program's version resource
else()
  target_link_libraries(rolstat_tests PRIVATE util)  # openpty
endif()
target_compile_definitions(rolstat_tests PRIVATE
  ROLSTAT_FUZZ_REGRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions"
  ROLSTAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(rolstat_tests rolstat)

# The tests of the real program start it themselves. In a Linux cross build
# they run under the emulator, and the host cannot start the target's program
# directly: they start a host script that runs it under the same emulator.
set(ROLSTAT_PROGRAM_RUN $<TARGET_FILE:rolstat>)
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(ROLSTAT_PROGRAM_RUN ${CMAKE_CURRENT_BINARY_DIR}/rolstat-emulated)
  set(emulator_words "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator_words "'${word}' ")
  endforeach()
  file(GENERATE OUTPUT ${ROLSTAT_PROGRAM_RUN}
    CONTENT "#!/bin/sh\n# rolstat of this cross build, run by its emulator.\nexec ${emulator_words}'$<TARGET_FILE:rolstat>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # The same command a word a line, for a test that runs it as another user
  # from copies that user may reach (support/posix/other_user.cc).
  string(REPLACE ";" "\n" emulator_lines "${CMAKE_CROSSCOMPILING_EMULATOR}")
  file(GENERATE OUTPUT ${ROLSTAT_PROGRAM_RUN}.words CONTENT "${emulator_lines}\n$<TARGET_FILE:rolstat>\n")
endif()
# A Linux cross build may be given a normal build of this host,
# ROLSTAT_HOST_BUILD: the worked example is then read from that build's
# sample board, which this build's own must equal byte for byte, and that
# build's end-to-end terminal test runs this build's rolstat (no libvterm of
# the target is installed to build one here: see end_to_end.cmake).
set(ROLSTAT_HOST_BUILD "" CACHE PATH
    "A Linux cross build: a normal build of this host, whose sample board and terminal test it uses")
set(ROLSTAT_SAMPLE_BOARD ${CMAKE_BINARY_DIR}/sample-board)
if(ROLSTAT_HOST_BUILD AND CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(ROLSTAT_SAMPLE_BOARD ${ROLSTAT_HOST_BUILD}/sample-board)
  add_test(NAME sample_board_bytes COMMAND diff -r ${ROLSTAT_SAMPLE_BOARD} ${CMAKE_BINARY_DIR}/sample-board)
endif()
# (Each of the two variables in a property of its own: the test discovery
# would split a list.)
set(suite_properties ENVIRONMENT "ROLSTAT_BINARY=${ROLSTAT_PROGRAM_RUN}"
    ENVIRONMENT_MODIFICATION "ROLSTAT_SAMPLE_BOARD=set:${ROLSTAT_SAMPLE_BOARD}")
# A Windows build's suite, and its listing, run under Wine in the build's
# prefix: the listing once the prefix is made, the cases once its server is
# up (the fixture `wine`, wine_tests.cmake).
if(TARGET wine_prefix)
  add_dependencies(rolstat_tests wine_prefix)
  list(APPEND suite_properties FIXTURES_REQUIRED wine)
endif()
gtest_discover_tests(rolstat_tests DISCOVERY_TIMEOUT 300 PROPERTIES ${suite_properties})

# The report's name taken over, end to end: a stand-in for rename(2) that
# the real program is started with (LD_PRELOAD) to fail its rename or to
# signal it just before. Not in a cross build, whose program runs under the
# emulator.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_library(rename_fault MODULE support/preload/rename_fault.cc)
  target_link_libraries(rename_fault PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(rolstat_tests rename_fault)
  target_compile_definitions(rolstat_tests PRIVATE ROLSTAT_RENAME_FAULT_LIBRARY="$<TARGET_FILE:rename_fault>")
  # The stop of a job in the user scan: a stand-in for pread(2) that holds
  # the program in the scan until the test has stopped it there.
  add_library(read_gate MODULE support/preload/read_gate.cc)
  target_link_libraries(read_gate PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(rolstat_tests read_gate)
  target_compile_definitions(rolstat_tests PRIVATE ROLSTAT_READ_GATE_LIBRARY="$<TARGET_FILE:read_gate>")
endif()
