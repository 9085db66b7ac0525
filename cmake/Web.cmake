# The browser's build (emcmake, from web.sh): the C libraries come from the web cache's prefix
# (GV_WEB_PREFIX, built by scripts/web/deps.sh from Debian's sources), the header-only ones from
# Debian's headers through a folder that holds only them (so no glibc header is seen), and the
# same target names as the desktop's find_package and pkg-config give.
if(NOT GV_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DGV_WEB_PREFIX=<the libraries' prefix> (web.sh gives it)")
endif()
set(GV_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${GV_WEB_HEADERS}")
foreach(h glm nlohmann spdlog fmt CLI)
  if(NOT EXISTS "${GV_WEB_HEADERS}/${h}")
    file(CREATE_LINK "/usr/include/${h}" "${GV_WEB_HEADERS}/${h}" SYMBOLIC)
  endif()
endforeach()
foreach(h stb_image.h stb_image_write.h stb_truetype.h)
  if(NOT EXISTS "${GV_WEB_HEADERS}/${h}")
    file(CREATE_LINK "/usr/include/stb/${h}" "${GV_WEB_HEADERS}/${h}" SYMBOLIC)
  endif()
endforeach()

function(gv_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${GV_WEB_HEADERS}" ${ARGN})
endfunction()
gv_web_interface(glm::glm)
gv_web_interface(nlohmann_json::nlohmann_json)
gv_web_interface(CLI11::CLI11)
gv_web_interface(spdlog::spdlog)
# Debian's spdlog is built for its shared fmt; here both are header-only.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
gv_web_interface(PkgConfig::STB)
gv_web_interface(OpenGL::GL)
gv_web_interface(PkgConfig::FONTCONFIG)

function(gv_web_static name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${GV_WEB_PREFIX}/lib/${lib}")
  target_include_directories(${name} SYSTEM INTERFACE "${GV_WEB_PREFIX}/include" ${ARGN})
endfunction()
gv_web_static(SQLite::SQLite3 libsqlite3.a)
gv_web_static(ZLIB::ZLIB libz.a)
gv_web_static(PkgConfig::SDL2 libSDL2.a "${GV_WEB_PREFIX}/include/SDL2")
gv_web_static(gv_web_freetype libfreetype.a "${GV_WEB_PREFIX}/include/freetype2")
gv_web_static(PkgConfig::SDL2_TTF libSDL2_ttf.a "${GV_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE gv_web_freetype PkgConfig::SDL2)
set(BULLET_INCLUDE_DIRS "${GV_WEB_PREFIX}/include/bullet")
foreach(b BulletDynamics BulletCollision LinearMath)
  gv_web_static(gv_web_${b} lib${b}.a)
  list(APPEND BULLET_LIBRARIES gv_web_${b})
endforeach()
# Linked in this order: the dynamics need the collision code, both need the maths.
set(BULLET_LIBRARIES ${BULLET_LIBRARIES})

# libc++ 13 (emscripten 3.1.6) has only the experimental <coroutine>: a small header stands in.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/include")
# Clang 14 finds the experimental coroutine traits and warns that it will not in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game and its parsers throw and catch (a bad level file, a bad flag): exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304)

# The simulator under node: the machine's own files (NODERAWFS), its exit code, its stdout.
function(gv_web_simulator target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()

# The two faces the game draws, subset to Latin-1 (all the text it shows): 0.7 MB -> 0.1 MB.
set(GV_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
find_program(GV_PYFTSUBSET pyftsubset REQUIRED)
file(MAKE_DIRECTORY "${GV_WEB_FONTS}")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(from "/usr/share/fonts/truetype/dejavu/${face}.ttf")
  set(to "${GV_WEB_FONTS}/${face}.ttf")
  if(NOT EXISTS "${to}" OR "${from}" IS_NEWER_THAN "${to}")
    execute_process(COMMAND "${GV_PYFTSUBSET}" "${from}" "--unicodes=U+0020-007E,U+00A0-00FF"
                            --layout-features=* --no-hinting "--output-file=${to}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "pyftsubset could not subset ${from}")
    endif()
  endif()
endforeach()

# The game in a page: WebGL 2, the assets and the fonts preloaded, IndexedDB under the data
# folder (web/pre.js), the audio context resumed on the first input.
function(gv_web_game target)
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lEGL -lGL "SHELL:--pre-js ${web}/pre.js"
    "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=@${web}/runtime_methods.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${GV_WEB_FONTS}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js")
endfunction()
