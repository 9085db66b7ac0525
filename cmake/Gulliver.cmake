# Where programs look for the assets below their own folder, and where they are installed.
set(GV_ASSETS_SUBDIR "${CMAKE_INSTALL_DATADIR}/gulliver/assets")

# gv_library(NAME DIRS dir... DEPS target...): a static library of every .cpp under the dirs.
function(gv_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${d}")
      message(FATAL_ERROR "${name}: folder ${d} does not exist")
    endif()
    file(GLOB_RECURSE s CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${d}/*.cpp")
    # A platform's own side of a seam lives in a desktop/ or web/ folder: only its build takes it.
    if(EMSCRIPTEN)
      list(FILTER s EXCLUDE REGEX "/desktop/")
    else()
      list(FILTER s EXCLUDE REGEX "/web/")
    endif()
    list(TRANSFORM s PREPEND "${CMAKE_SOURCE_DIR}/")
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no .cpp files under ${A_DIRS}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# gv_test(NAME DIR dir DEPS target...): one GoogleTest executable of every .cpp in a tests folder.
function(gv_test name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${A_DIR}/*.cpp")
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no tests under ${A_DIR}")
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  # GL tests fail rather than skip without a context, unless GV_REQUIRE_GL=0 is in the environment.
  if(GV_REQUIRE_GL)
    target_compile_definitions(${name} PRIVATE GV_REQUIRE_GL_BY_DEFAULT=1)
  endif()
  # One variable a property: gtest_discover_tests flattens a property's list, so a second would be
  # lost. SDL's dummy audio driver: no test means to be heard, and the machine's own driver (its
  # sound server's client library) writes into the home and runtime folders; the tests of the
  # device itself name their driver.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
    ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

# <build>/share/gulliver/assets -> the source assets, so edits to them need no rebuild.
function(gv_link_assets)
  set(link "${CMAKE_BINARY_DIR}/${GV_ASSETS_SUBDIR}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(IS_SYMLINK "${link}" OR EXISTS "${link}")
    file(REMOVE "${link}")
  endif()
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${link}" SYMBOLIC)
endfunction()
