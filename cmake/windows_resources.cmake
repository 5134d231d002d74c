# rolstat.exe's resources (packaging/windows/rolstat.rc.in): the version
# information, from the one version in project() and the copyright line of
# LICENSE, and the application manifest, compiled by the toolchain's windres.
enable_language(RC)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ROLSTAT_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT ROLSTAT_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no Copyright line for the version resource")
endif()
set(ROLSTAT_MANIFEST ${CMAKE_BINARY_DIR}/windows/rolstat.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/rolstat.manifest.in ${ROLSTAT_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/rolstat.rc.in ${CMAKE_BINARY_DIR}/windows/rolstat.rc @ONLY)
target_sources(rolstat PRIVATE ${CMAKE_BINARY_DIR}/windows/rolstat.rc)
# The manifest is read by windres, unseen by CMake's scan of the .rc.
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/rolstat.rc PROPERTIES OBJECT_DEPENDS ${ROLSTAT_MANIFEST})
