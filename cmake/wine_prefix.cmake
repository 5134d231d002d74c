# A Windows build made on this machine runs its programs (tests, the sample
# board's writer) under Wine: see cmake/mingw-w64.cmake. The Wine prefix, of
# the toolchain's kind (ROLSTAT_WINE_ARCH), is made once, before anything runs
# in it, so that no test or test listing has to wait for its making: the
# target wine_prefix, which the sample board and the tests depend on
# (examples/, tests/cmake/unit_suite.cmake). Its server is started for the
# tests by the fixture of tests/cmake/wine_tests.cmake.
if(WIN32 AND CMAKE_CROSSCOMPILING AND ROLSTAT_WINE_PREFIX)
  find_program(ROLSTAT_WINEBOOT wineboot REQUIRED)
  find_program(ROLSTAT_WINESERVER wineserver REQUIRED)
  set(ROLSTAT_WINE_ENV env WINEPREFIX=${ROLSTAT_WINE_PREFIX} WINEARCH=${ROLSTAT_WINE_ARCH} WINEDEBUG=-all)
  add_custom_command(
    OUTPUT ${ROLSTAT_WINE_PREFIX}/system.reg
    # No browser or .NET runtime is wanted: nothing is offered for download.
    COMMAND ${ROLSTAT_WINE_ENV} WINEDLLOVERRIDES=mscoree,mshtml= ${ROLSTAT_WINEBOOT} -i
    COMMAND ${ROLSTAT_WINE_ENV} ${ROLSTAT_WINESERVER} -w
    COMMENT "Making the Wine prefix ${ROLSTAT_WINE_PREFIX}"
    VERBATIM)
  add_custom_target(wine_prefix DEPENDS ${ROLSTAT_WINE_PREFIX}/system.reg)
endif()
