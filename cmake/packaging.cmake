# What is installed, and the Debian package CPack makes of it
# (tools/make-packages). Files get explicit modes from install(); the
# package's directories are set to 0755 and its program stripped
# (cmake/deb_staging.cmake), so the build's umask never reaches a package.
include(GNUInstallDirs)

option(ROLSTAT_DEB "Lay out the install as the Debian package: copyright and changelog in the doc folder" OFF)

# Installing first builds what it installs, so that it works on a tree in
# which only the program was built (tools/run-sample).
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target rolstat compressed_docs
                  RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR \"building what is installed failed\")
  endif()")
install(TARGETS rolstat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The compressed copies are made at build time (cmake/compress.cmake).
set(ROLSTAT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ROLSTAT_MAN_PAGE ${CMAKE_BINARY_DIR}/man/rolstat.1.gz)
add_custom_command(
  OUTPUT ${ROLSTAT_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/rolstat.1 -DOUT=${ROLSTAT_MAN_PAGE}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/rolstat.1 ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
  COMMENT "Compressing the manual page"
  VERBATIM)
set(ROLSTAT_COMPRESSED ${ROLSTAT_MAN_PAGE})
install(FILES ${ROLSTAT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(ROLSTAT_DEB)
  # The package's revision goes with the newest changelog entry, which must
  # be for this version.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(ROLSTAT_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
  file(STRINGS ${ROLSTAT_PACKAGING_DIR}/debian/changelog newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^rolstat \\(${ROLSTAT_DEB_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog: the newest entry is not for ${ROLSTAT_DEB_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ROLSTAT_PACKAGING_DIR}/debian/changelog)

  set(ROLSTAT_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${ROLSTAT_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${CMAKE_COMMAND} -DIN=${ROLSTAT_PACKAGING_DIR}/debian/changelog -DOUT=${ROLSTAT_CHANGELOG}
            -P ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
    DEPENDS ${ROLSTAT_PACKAGING_DIR}/debian/changelog ${PROJECT_SOURCE_DIR}/cmake/compress.cmake
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  list(APPEND ROLSTAT_COMPRESSED ${ROLSTAT_CHANGELOG})
  # The licence, in the machine-readable copyright format.
  install(FILES ${ROLSTAT_PACKAGING_DIR}/debian/copyright ${ROLSTAT_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
add_custom_target(compressed_docs ALL DEPENDS ${ROLSTAT_COMPRESSED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rolstat)
set(CPACK_PACKAGE_VENDOR "The rolstat developers")
set(CPACK_PACKAGE_CONTACT "The rolstat developers <rolstat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conference usage report for bulletin-board systems")
set(CPACK_PACKAGE_DESCRIPTION
    "rolstat reads the data files of a bulletin-board system, strictly read-only,
and writes a plain-text report of how one conference (message area) is used:
the active messages with their number and date ranges, the users who joined
the conference and how far each has read, those who have read none of its
current messages, the average last-read number and the share of the
conference its members have read.

Each figure is shown on a framed 80x25 text screen the moment it is found.
The board may keep running meanwhile; its files are never written or locked.
The report keeps the board's code page 437.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is for its target: the toolchain file names its
# Debian architecture. (dpkg-shlibdeps takes it from DEB_HOST_ARCH, which
# tools/make-packages sets.)
if(CMAKE_CROSSCOMPILING AND ROLSTAT_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ROLSTAT_DEB_ARCH})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_staging.cmake)
# The toolchain's strip, which CMake has found, for the staging script.
set(CPACK_ROLSTAT_STRIP ${CMAKE_STRIP})
include(CPack)
