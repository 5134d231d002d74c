# cmake -DIN=<file> -DOUT=<file.gz> [-DVERSION=<version>] -P compress.cmake
#
# Compresses IN as Debian installs documentation: gzip -9n, so the archive
# holds no file name and no time stamp and the same input always gives the
# same bytes. With VERSION, IN is a man page whose footer names "rolstat"
# alone; the version is put after it first, so the page shows the build's
# version without holding a copy of it.
foreach(argument IN ITEMS IN OUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "compress.cmake needs -D${argument}=...")
  endif()
endforeach()
find_program(GZIP gzip REQUIRED)

set(source "${IN}")
if(DEFINED VERSION)
  file(READ "${IN}" page)
  string(REGEX REPLACE "(\n\\.TH [^\n]*\")rolstat(\")" "\\1rolstat ${VERSION}\\2" versioned "${page}")
  if(versioned STREQUAL page)
    message(FATAL_ERROR "${IN}: no .TH line with the footer \"rolstat\"")
  endif()
  string(REGEX REPLACE "\\.gz$" "" source "${OUT}")
  file(WRITE "${source}" "${versioned}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -c "${source}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip failed on ${source}")
endif()
