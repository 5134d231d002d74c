# The folder check on a file list of its own: run with
# cmake -DCHECK=<source_folders.cmake> -DCASE=<sound|stray|root> -P this file.
# Each case either passes or must stop the configure; the test's property
# WILL_FAIL says which.
cmake_minimum_required(VERSION 3.25)
include(${CHECK})
set(root /tree/src)
if(CASE STREQUAL "sound")
  rolstat_require_folders(${root} "app/main.cc;${root}/platform/posix/posix_clock.cc" app platform/posix)
elseif(CASE STREQUAL "stray")
  rolstat_require_folders(${root} "app/main.cc;platform/linux/linux_clock.cc" app platform/posix)
elseif(CASE STREQUAL "root")
  rolstat_require_folders(${root} "loose.cc" app)
endif()
