# Every third-party library comes from a Debian 12 package (deps/debian-packages.txt).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
# Screenshots: deflate at zlib's fastest level (stb's own deflate took a third of a one-frame
# screenshot run); without zlib they are written by stb.
find_package(ZLIB)
# Read-aloud: text to speech (not in the browser build).
pkg_check_modules(espeak REQUIRED IMPORTED_TARGET espeak-ng)

# Navigation: "detour" runs on Recast/Detour, "own" on the engine's own grid mesh (the one a build
# without Recast/Detour, such as the browser's, gets). Detour is the default where it is found.
# Recast/Detour ship neither pkg-config nor a CMake config; headers live under
# <recastnavigation/...>. QR_NAV_WITH_DETOUR=OFF skips looking for them altogether.
option(QR_NAV_WITH_DETOUR "Look for Recast/Detour and build its navigation backend" ON)
set(QR_HAVE_DETOUR OFF)
if(QR_NAV_WITH_DETOUR)
  find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h)
  set(QR_HAVE_DETOUR ON)
  foreach(lib Recast Detour DetourCrowd)
    find_library(RECAST_${lib}_LIBRARY ${lib})
    if(NOT RECAST_INCLUDE_DIR OR NOT RECAST_${lib}_LIBRARY)
      set(QR_HAVE_DETOUR OFF)
    endif()
  endforeach()
endif()
if(QR_HAVE_DETOUR)
  foreach(lib Recast Detour DetourCrowd)
    add_library(recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(recast::${lib} PROPERTIES
      IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
  endforeach()
  set(qr_nav_default detour)
else()
  set(qr_nav_default own)
endif()
set(QR_NAV_BACKEND "${qr_nav_default}" CACHE STRING "Navigation backend the game uses: detour or own")
set_property(CACHE QR_NAV_BACKEND PROPERTY STRINGS detour own)
if(NOT QR_NAV_BACKEND MATCHES "^(detour|own)$")
  message(FATAL_ERROR "QR_NAV_BACKEND: '${QR_NAV_BACKEND}' is neither detour nor own")
endif()
if(QR_NAV_BACKEND STREQUAL "detour" AND NOT QR_HAVE_DETOUR)
  message(FATAL_ERROR "QR_NAV_BACKEND=detour, but Recast/Detour (librecast-dev) was not found; "
                      "install it or configure with -DQR_NAV_BACKEND=own")
endif()
message(STATUS "Navigation backend: ${QR_NAV_BACKEND} (Recast/Detour found: ${QR_HAVE_DETOUR})")

if(QR_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  find_package(benchmark CONFIG REQUIRED)
endif()
