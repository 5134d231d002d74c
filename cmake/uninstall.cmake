# cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
#
# Removes what the last `cmake --install` of the build put in place (under
# DESTDIR when that is set, as the install was): every file its manifest
# lists, then the folders of rolstat's own documentation (doc/rolstat and
# the folders below it) that are left empty. A folder it shares with other
# programs (bin, man/man1) stays; so does a file in rolstat's folders that
# the install did not put there.
if(NOT DEFINED MANIFEST)
  message(FATAL_ERROR "uninstall.cmake needs -DMANIFEST=...")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} not found: nothing was installed from this build (cmake --install)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(path IN LISTS installed)
  set(file "$ENV{DESTDIR}${path}")
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Not there: ${file}")
  endif()
  # Its folders up to rolstat's documentation folder, deepest first.
  if(path MATCHES "^(.*/doc/rolstat)/")
    set(top "$ENV{DESTDIR}${CMAKE_MATCH_1}")
    get_filename_component(folder "${file}" DIRECTORY)
    string(FIND "${folder}" "${top}/" at)
    while(at EQUAL 0)
      list(APPEND folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
      string(FIND "${folder}" "${top}/" at)
    endwhile()
    list(APPEND folders "${top}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
# Longer names first: a folder comes before the one that holds it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing: ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
