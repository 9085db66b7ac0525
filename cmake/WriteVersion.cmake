# cmake -DSOURCE_DIR=... -DOUT=.../gv_version.h -DVERSION=x.y.z -P WriteVersion.cmake
# The commit is the checkout's own: a source tree unpacked inside some other repository, or one
# without git, has none.
set(GV_COMMIT "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" src)
    if(top STREQUAL src)
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
                      OUTPUT_VARIABLE GV_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
      if(NOT rc EQUAL 0)
        set(GV_COMMIT "")
      endif()
    endif()
  endif()
endif()
set(GV_VERSION "${VERSION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/gv_version.h.in" "${OUT}" @ONLY)
