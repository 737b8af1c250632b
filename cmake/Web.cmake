# The browser build (make web): the game alone, compiled by emscripten to build/web/ as street-cricket.html,
# .js, .wasm and .data (the authored data and the built content, preloaded into the page's file system).
# SDL2, Bullet and SQLite come from scripts/web-deps (STREET_WEB_DEPS, their prefix); OpenAL is emscripten's.
# The built content is the desktop build's (STREET_WEB_CONTENT): it is made by native tools.

set(STREET_WEB_DEPS "" CACHE PATH "prefix of the wasm libraries from scripts/web-deps")
set(STREET_WEB_CONTENT "${CMAKE_SOURCE_DIR}/build/release/content" CACHE PATH "the desktop build's content folder")
if(NOT EXISTS "${STREET_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "Web: no wasm libraries in '${STREET_WEB_DEPS}' (run scripts/web-deps; make web does)")
endif()
if(NOT EXISTS "${STREET_WEB_CONTENT}/manifest.json")
  message(FATAL_ERROR "Web: no built content in '${STREET_WEB_CONTENT}' (make build makes it)")
endif()

# Header-only libraries are Debian's: only their own folders are seen, never the host's C library headers.
set(_web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(_dir stb glm nlohmann CLI)
  if(NOT EXISTS ${_web_host_headers}/${_dir})
    file(MAKE_DIRECTORY ${_web_host_headers})
    file(CREATE_LINK /usr/include/${_dir} ${_web_host_headers}/${_dir} SYMBOLIC)
  endif()
endforeach()

# The desktop's platform files give way to the browser's (engine/platform/web/).
file(GLOB_RECURSE _web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp)
list(FILTER _web_sources EXCLUDE REGEX
  "/engine/(host/(host_jni|jni_activity_source|web_requests|curl_library)|app/(gl_context|frame_driver)_desktop|storage/store_persistence_desktop)\\.cpp$")

set(_web_flags -fexceptions -mtail-call)
add_executable(street-cricket ${CMAKE_SOURCE_DIR}/app/main.cpp ${_web_sources})
set_target_properties(street-cricket PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(street-cricket PRIVATE
  ${CMAKE_SOURCE_DIR}/engine/platform/web/include
  ${CMAKE_SOURCE_DIR}/engine/platform/web/include/std
  ${CMAKE_SOURCE_DIR}
  ${STREET_WEB_DEPS}/include/SDL2 ${STREET_WEB_DEPS}/include/bullet ${STREET_WEB_DEPS}/include)
target_include_directories(street-cricket SYSTEM PRIVATE ${_web_host_headers})
target_compile_definitions(street-cricket PRIVATE STREET_ASSETS_DIR="/assets" STREET_CONTENT_DIR="/content")
target_compile_options(street-cricket PRIVATE ${_web_flags})
target_link_directories(street-cricket PRIVATE ${STREET_WEB_DEPS}/lib)
target_link_libraries(street-cricket PRIVATE SDL2 BulletDynamics BulletCollision LinearMath sqlite3 openal idbfs.js)
set(_web_shell ${CMAKE_SOURCE_DIR}/app/web/shell.html)
target_link_options(street-cricket PRIVATE ${_web_flags}
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  --shell-file ${_web_shell}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/art"
  "SHELL:--preload-file ${STREET_WEB_CONTENT}@/content")
set_property(TARGET street-cricket APPEND PROPERTY LINK_DEPENDS ${_web_shell})

# A clean build spends most of its time parsing the same headers in every source: the most used ones are
# compiled once, ahead of the sources.
target_precompile_headers(street-cricket PRIVATE
  <algorithm> <cmath> <functional> <map> <memory> <optional> <span> <string> <unordered_map> <vector>
  <nlohmann/json.hpp>
  ${CMAKE_SOURCE_DIR}/engine/scene/scene.h ${CMAKE_SOURCE_DIR}/engine/scene/component_registry.h
  ${CMAKE_SOURCE_DIR}/engine/scene/fields.h ${CMAKE_SOURCE_DIR}/game/core/game_manager.h)
# Without the headers' times in it the precompiled header is the same file in every checkout, so ccache can
# serve it, and the sources compiled with it, to a fresh clone.
target_compile_options(street-cricket PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
