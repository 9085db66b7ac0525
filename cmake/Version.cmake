# The programs' version line: the project's version and, built from a git checkout, its commit.
# The commit is read at every build (not only at configure time), so a build after a new commit
# names that commit; the header is rewritten only when its text changes.
function(gv_version_library name)
  set(dir "${CMAKE_BINARY_DIR}/generated")
  set(args -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT=${dir}/gv_version.h -DVERSION=${PROJECT_VERSION}
           -P ${CMAKE_SOURCE_DIR}/cmake/WriteVersion.cmake)
  execute_process(COMMAND ${CMAKE_COMMAND} ${args})
  add_custom_target(${name}_header COMMAND ${CMAKE_COMMAND} ${args} BYPRODUCTS "${dir}/gv_version.h" VERBATIM)
  add_library(${name} STATIC "${CMAKE_SOURCE_DIR}/app/Version.cpp")
  add_dependencies(${name} ${name}_header)
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" PRIVATE "${dir}")
endfunction()
