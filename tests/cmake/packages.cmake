# The packages of tools/make-packages: the Debian package and the Windows zip
# built, unpacked and run on the sample board; the plain-text manual of the
# zip. Only in a plain build of this host: a sanitizer build's program is no
# package's, a cross build's tests run on the target, where the package
# tools are not, and the Debian package's own build runs its tests while it
# is being made. The zips are tested where this machine cross-builds and runs
# rolstat.exe (below); the packages of the other Linux targets with the
# Debian package.
if(NOT ROLSTAT_SANITIZE AND NOT ROLSTAT_FUZZ AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING AND NOT ROLSTAT_DEB)
  add_test(NAME package_needs
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/package_needs_test.sh ${CMAKE_CURRENT_BINARY_DIR}/package-needs)
  add_test(NAME plain_manual
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/plain_manual_test.sh
            ${ROLSTAT_MAN_PAGE} ${ROLSTAT_RELEASE} ${CMAKE_CURRENT_BINARY_DIR}/plain-manual)
  add_test(NAME deb_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb_package_test.sh
            ${CMAKE_CURRENT_BINARY_DIR}/deb-package ${ROLSTAT_DEB_VERSION} ${CMAKE_BINARY_DIR}/sample-board
            $<TARGET_FILE:rolstat>)
  set_tests_properties(deb_package PROPERTIES TIMEOUT 900)
  # It leaves a report in the build's sample board for a moment: the tests
  # that compare that folder with a package's wait for it.
  add_test(NAME install_tree
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_tree_test.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/install-tree)
  set_tests_properties(install_tree deb_package PROPERTIES RESOURCE_LOCK sample_board_folder)
  # The packages for other Debian architectures this machine cross-builds.
  set(ROLSTAT_DEB_ARCHITECTURES "" CACHE STRING
      "Other Debian architectures to make and test the package for (arm64;armhf)")
  foreach(architecture IN LISTS ROLSTAT_DEB_ARCHITECTURES)
    add_test(NAME deb_package_${architecture}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb_package_test.sh
              ${CMAKE_CURRENT_BINARY_DIR}/deb-package-${architecture} ${ROLSTAT_DEB_VERSION}
              ${CMAKE_BINARY_DIR}/sample-board $<TARGET_FILE:rolstat> ${architecture})
    set_tests_properties(deb_package_${architecture} PROPERTIES TIMEOUT 900 RESOURCE_LOCK sample_board_folder)
  endforeach()
endif()

# The Windows zip of one kind (win64, win32), where the normal build tests
# that kind's rolstat.exe under Wine (wine_tests.cmake, which gives the
# command `rolstat_wine${suffix}` that runs it): made, unpacked and run in
# that kind's prefix, as its other Wine tests are.
function(rolstat_win_zip_test suffix prefix arch)
  if(NOT rolstat_wine${suffix} OR ROLSTAT_SANITIZE OR ROLSTAT_FUZZ)
    return()
  endif()
  add_test(NAME win${suffix}_zip
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/win_zip_test.sh
            ${CMAKE_CURRENT_BINARY_DIR}/win${suffix}-zip ${ROLSTAT_RELEASE} ${CMAKE_BINARY_DIR}/sample-board
            $<TARGET_FILE:rolstat> ${rolstat_wine${suffix}} ${prefix} ${arch})
  set_tests_properties(win${suffix}_zip PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED wine${suffix}
    RESOURCE_LOCK sample_board_folder)
endfunction()
rolstat_win_zip_test("" "${ROLSTAT_WINE_PREFIX}" win64)
rolstat_win_zip_test(32 "${ROLSTAT_WINE32_PREFIX}" win32)
