# sudsy_headless: the headless player compiled for the browser, run by node (scripts/web bench).
# Included by the top CMakeLists.txt under emcmake. It is not part of the page: it is built only when
# asked for (no page target depends on it) and lands in its own folder, outside the site.
add_executable(sudsy_headless EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/app/web/headless_main.cpp)
target_link_libraries(sudsy_headless PRIVATE app_lib)
set_target_properties(sudsy_headless PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/headless")
target_link_options(sudsy_headless PRIVATE
  -sENVIRONMENT=node
  # Node's own file system: content, settings and traces where the options name them.
  -sNODERAWFS=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  # main's return value becomes the process's exit code.
  -sEXIT_RUNTIME=1
  # What a page has for free and node makes on first touch (headless_pre.js says why).
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/headless_pre.js")
set_property(TARGET sudsy_headless APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/headless_pre.js)
