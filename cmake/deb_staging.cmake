# Run by CPack on its staging folder before the Debian package is made.
#
# Every directory becomes 0755 whatever the build's umask, which CMake's own
# directory creation leaves in force (files get explicit modes from
# install()). Programs are stripped as Debian's packaging tools strip them:
# symbols, debugging sections and the compilers' .comment notes go.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND entries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(path IN LISTS entries)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  if(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()

if(NOT CPACK_ROLSTAT_STRIP)
  message(FATAL_ERROR "no strip program (CMAKE_STRIP) was found")
endif()
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_ROLSTAT_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
            "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
