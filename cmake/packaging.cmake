# What is installed: the program, its manual page, and the sample board to
# try it on. Files and directories get explicit modes, so the build's umask
# never reaches an installed tree or a package. The Debian package
# (debian/, built by tools/make-packages) installs this through dh.
include(GNUInstallDirs)

option(ROLSTAT_DEB "Install for the Debian package: the licence is the package's copyright file" OFF)

# The Debian package's version is the newest entry of debian/changelog: it
# must be this release (0.50 beta is 0.50~beta), so that the two cannot
# drift. Its revision is the package's.
string(REPLACE " " "~" ROLSTAT_DEB_UPSTREAM "${ROLSTAT_RELEASE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog ROLSTAT_NEWEST_CHANGE LIMIT_COUNT 1)
string(FIND "${ROLSTAT_NEWEST_CHANGE}" "rolstat (${ROLSTAT_DEB_UPSTREAM}-" at)
if(NOT at EQUAL 0 OR NOT ROLSTAT_NEWEST_CHANGE MATCHES "^rolstat \\([^ ]*-([0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the newest entry is not for ${ROLSTAT_DEB_UPSTREAM} "
                      "(the release of CMakeLists.txt): '${ROLSTAT_NEWEST_CHANGE}'")
endif()
set(ROLSTAT_DEB_VERSION ${ROLSTAT_DEB_UPSTREAM}-${CMAKE_MATCH_1})

# Installing first builds what it installs, so that it works on a tree in
# which only the program was built (tools/run-sample). Not as a part of the
# make that runs the install (dh does so): that one's job server is not
# handed down, and its MAKEFLAGS would only make the inner make warn.
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env --unset=MAKEFLAGS --unset=MFLAGS
                          \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\"
                          --target rolstat compressed_docs sample_board
                  RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR \"building what is installed failed\")
  endif()")
install(TARGETS rolstat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The compressed manual page is made at build time (cmake/compress.cmake).
set(ROLSTAT_MAN_PAGE ${CMAKE_BINARY_DIR}/man/rolstat.1.gz)
add_custom_command(
  OUTPUT ${ROLSTAT_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/rolstat.1 -DOUT=${ROLSTAT_MAN_PAGE}
          -DVERSION=${ROLSTAT_RELEASE} -P ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/rolstat.1 ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${ROLSTAT_MAN_PAGE})
install(FILES ${ROLSTAT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(NOT ROLSTAT_DEB)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The sample board (examples/CMakeLists.txt), to be copied and tried:
# share/doc/rolstat/examples/sample-board. Its own files only, the .DAT
# files: a run tried there (tools/run-sample) leaves its report beside them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/sample-board DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        FILES_MATCHING PATTERN "*.DAT")

# cmake --build <build> --target uninstall: takes away again what the last
# `cmake --install` of this build put in place (cmake/uninstall.cmake).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what cmake --install put in place"
  VERBATIM)
