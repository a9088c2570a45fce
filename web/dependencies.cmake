# The browser build's dependencies (included by the top CMakeLists.txt under emcmake).
#
# Bullet is Debian's source built for emscripten by scripts/web (SUDSY_WEB_BULLET names where).
# The header-only libraries come from the system's include folder, but only they: that folder's
# C library headers must never shadow emscripten's, so each one is linked into a folder of its own.

set(SUDSY_WEB_BULLET "" CACHE PATH "Bullet built for emscripten: include/bullet and lib/ (scripts/web makes it)")
if(NOT EXISTS "${SUDSY_WEB_BULLET}/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "SUDSY_WEB_BULLET (${SUDSY_WEB_BULLET}) holds no Bullet build; use scripts/web build")
endif()
set(BULLET_INCLUDE_DIRS "${SUDSY_WEB_BULLET}/include/bullet")
# Dependents first: the linker reads static libraries once, in order.
set(BULLET_LIBRARIES
  "${SUDSY_WEB_BULLET}/lib/libBulletDynamics.a"
  "${SUDSY_WEB_BULLET}/lib/libBulletCollision.a"
  "${SUDSY_WEB_BULLET}/lib/libLinearMath.a")

set(SUDSY_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${SUDSY_WEB_HEADERS}")
foreach(folder glm nlohmann tweeny stb CLI)
  if(EXISTS "/usr/include/${folder}" AND NOT EXISTS "${SUDSY_WEB_HEADERS}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${SUDSY_WEB_HEADERS}/${folder}" SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${SUDSY_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${SUDSY_WEB_HEADERS}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${SUDSY_WEB_HEADERS}")
# stb's headers are included by their own names (<stb_truetype.h>), as on the desktop.
add_library(sudsy_web_stb INTERFACE IMPORTED)
target_include_directories(sudsy_web_stb SYSTEM INTERFACE "${SUDSY_WEB_HEADERS}/stb")

# The engine reports errors as exceptions and guards every hook with a catch; the browser's own
# exception handling keeps that cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Link-time optimisation across the game and Bullet (scripts/web builds Bullet with it too): the
# browser starts the game on its baseline compiler, which inlines nothing, so calls inlined across
# files here make the start-up and the first seconds of play quicker, and the hot code that the
# browser optimises later is less. The link takes about a minute longer.
add_compile_options(-flto)
add_link_options(-flto)
