# Sources join the build by the folder they lie in: a folder is a layer, or
# one host's side of it. A file in any other folder (a host that does not
# exist, a layer misspelt) would otherwise join every build, or none, without
# a word; this refuses it at configure time instead.
#
# rolstat_require_folders(ROOT FILES FOLDER...): stops the configure naming
# each of FILES (absolute, or relative to ROOT) whose folder below ROOT is
# not one of FOLDER ("." is ROOT itself).
function(rolstat_require_folders root files)
  foreach(file IN LISTS files)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${root}" OUTPUT_VARIABLE absolute)
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${root}" OUTPUT_VARIABLE relative)
    cmake_path(GET relative PARENT_PATH folder)
    if(folder STREQUAL "")
      set(folder .)
    endif()
    if(NOT folder IN_LIST ARGN)
      list(JOIN ARGN ", " folders)
      message(FATAL_ERROR "${root}/${relative} lies in ${folder}/, which no build takes its sources from. "
                          "Move it to one of ${folders}, or add its folder where the call in ${CMAKE_CURRENT_LIST_FILE} names them.")
    endif()
  endforeach()
endfunction()
