# The checks of the tree itself: its layers and layout, the summary of
# tools/run-tests, and the README's test command being the one CI runs.

# The layers: every include points down, and rolstat links no fake.
add_test(NAME layers COMMAND ${PROJECT_SOURCE_DIR}/tools/check-layers $<TARGET_FILE:rolstat>)
# The layer check itself, on small trees of its own. A script of this host.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME check_layers
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_layers_test.sh
            ${CMAKE_CURRENT_BINARY_DIR}/check-layers-trees)
endif()

# The layout: every source as .clang-format says, by Debian 12's clang-format.
# Once, in a build that runs on this host; not in the Debian package's build,
# whose tests check the program, not how its sources are laid out.
if(NOT CMAKE_CROSSCOMPILING AND NOT ROLSTAT_DEB)
  add_test(NAME format COMMAND ${PROJECT_SOURCE_DIR}/tools/check-format)
endif()

# tools/run-tests' summary when a part fails, with stand-ins for the builds
# and test runs. A script of this host: not in a Windows or cross build.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME run_tests_summary
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/run_tests_summary_test.sh
            ${CMAKE_CURRENT_BINARY_DIR}/run-tests-summary)
endif()

# The check that every source lies in a folder a build takes, on small lists
# of its own: a sound list passes, a stray host folder and a loose file stop.
foreach(case sound stray root)
  add_test(NAME source_folders_${case}
    COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/source_folders.cmake -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/source_folders_test.cmake)
endforeach()
set_tests_properties(source_folders_stray source_folders_root PROPERTIES
  PASS_REGULAR_EXPRESSION "lies in (platform/linux|\\.)/, which")

# The README's test command and .ci/run. A script of this host.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME ci_command
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/ci_command_test.sh ${CMAKE_CURRENT_BINARY_DIR}/ci-command)
endif()
