# The browser build (Emscripten): the same targets as the desktop's Dependencies.cmake, made
# from what a browser build can use. The C libraries (SDL2, SDL2_mixer, FreeType) are static
# wasm builds of Debian's sources (tools/web/build-deps.sh); the header-only libraries are
# Debian's own headers, reached through a folder of links so that /usr/include itself (glibc's
# headers) never enters the wasm compile.
set(QR_WEB_DEPS_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the wasm builds of SDL2, SDL2_mixer and FreeType")
list(PREPEND CMAKE_PREFIX_PATH "${QR_WEB_DEPS_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${QR_WEB_DEPS_PREFIX}")

# Emscripten brings a config of its own SDL2 port (which downloads): ours are named by path.
find_package(SDL2 CONFIG REQUIRED PATHS "${QR_WEB_DEPS_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS "${QR_WEB_DEPS_PREFIX}/lib/cmake/SDL2_mixer"
             NO_DEFAULT_PATH)
find_package(Freetype REQUIRED)
if(NOT TARGET SDL2_mixer::SDL2_mixer AND TARGET SDL2_mixer::SDL2_mixer-static)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

set(qr_web_links "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${qr_web_links}")
foreach(dir glm nlohmann fmt spdlog CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install deps/debian-packages.txt")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${qr_web_links}/${dir}" SYMBOLIC)
endforeach()

function(qr_web_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${qr_web_links}")
endfunction()
qr_web_header_library(glm::glm)
qr_web_header_library(nlohmann_json::nlohmann_json)
qr_web_header_library(CLI11::CLI11)
qr_web_header_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
qr_web_header_library(spdlog::spdlog)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS
             SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
qr_web_header_library(PkgConfig::stb)
add_library(qr_web_stb STATIC "${PROJECT_SOURCE_DIR}/web/StbImplementation.cpp")
target_include_directories(qr_web_stb SYSTEM PRIVATE "${qr_web_links}")
set_property(TARGET PkgConfig::stb PROPERTY INTERFACE_LINK_LIBRARIES qr_web_stb)

# GL: WebGL2 through Emscripten's OpenGL ES 3.0 headers, behind the loader header the desktop
# code includes.
add_library(PkgConfig::epoxy INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::epoxy PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/web/compat"
  INTERFACE_LINK_OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Recast/Detour has no source package to build for the browser: the engine's own navigation
# serves there.
set(QR_HAVE_DETOUR OFF)
set(QR_NAV_BACKEND own CACHE STRING "Navigation backend the game uses: detour or own")

# The C++ library of Emscripten 3.1.6 keeps coroutines in <experimental/coroutine>; a
# forwarding <coroutine> in web/compat gives the code the standard name.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
