# The WebAssembly build (emcmake cmake): the layers of src/CMakeLists.txt, the
# engine, the system and the app, with the browser's backends of platform/web in
# place of SQLite, libcurl, fontconfig, SDL_ttf/SDL_mixer/SDL_image and the
# desktop-only pieces.
# SDL2 and simdjson come from scripts/web-deps.sh (Debian's sources, built
# once into SCOREBOARD_WEB_DEPS); glm is header-only and taken from the host.
# No tests or benchmarks here: the browser tests drive the built site.
set(SCOREBOARD_WEB_DEPS "$ENV{SCOREBOARD_WEB_DEPS}" CACHE PATH "the folder scripts/web-deps.sh filled")
if(NOT EXISTS "${SCOREBOARD_WEB_DEPS}/sdl2/lib/libSDL2.a")
  message(FATAL_ERROR "no SDL2 for the web in '${SCOREBOARD_WEB_DEPS}': run scripts/web-deps.sh")
endif()

# Exceptions are caught (the atlas and the loaders rely on it), as
# WebAssembly's own exceptions: no JavaScript trampoline around each call that
# may throw (which cost the page's start a third of its time); current
# browsers all run them. SSE2 code (the soft blender) maps onto WebAssembly SIMD.
add_compile_options(-fwasm-exceptions -msimd128 -msse2 -Wno-deprecated-experimental-coroutine)
# Headers the 3.1.6 library lacks under their C++20 names.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web-compat")
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web-compat/libcxx13.h")
add_link_options(-fwasm-exceptions)

# The outside libraries under the names src/CMakeLists.txt's layers link, so that the browser's
# build goes through the same layers as the desktop's: the same libraries per folder, each
# compiling against its own include folder. The browser has none of SQLite, libcurl, fontconfig,
# SDL_ttf, SDL_image or SDL_mixer: the layers that use them are desktop-only, or the sources
# that do (DESKTOP_ONLY), with platform/web's backends in their place.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${SCOREBOARD_WEB_DEPS}/sdl2/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${SCOREBOARD_WEB_DEPS}/sdl2/lib/libSDL2.a")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${SCOREBOARD_WEB_DEPS}/include")
add_library(web_simdjson STATIC "${SCOREBOARD_WEB_DEPS}/simdjson/simdjson.cpp")
target_include_directories(web_simdjson SYSTEM PUBLIC "${SCOREBOARD_WEB_DEPS}/simdjson")
target_compile_options(web_simdjson PRIVATE -O2)
add_library(simdjson::simdjson ALIAS web_simdjson)
# No threads of its own: threads would need shared memory, which a page has only when its host
# sends cross-origin isolation headers. Where a thread cannot start, the code does the work on
# the thread it is on (the atlas's sprites, the canvas's bands, the
# image conversions).
add_library(Threads::Threads INTERFACE IMPORTED)

add_subdirectory(src)

# The page: app/Web*.cpp over the app library, written beside the store's test page, where
# scripts/web.sh and the browser tests look.
set(SRC "${PROJECT_SOURCE_DIR}/src")
set_target_properties(scoreboard PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(scoreboard PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -sMAX_WEBGL_VERSION=2
  # The renderer needs none of WebGL's extensions turned on; turning on every
  # one the browser has costs the start some 20 ms.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8','addRunDependency','removeRunDependency']"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--pre-js=${SRC}/platform/web/WebPreload.js")
set_property(TARGET scoreboard APPEND PROPERTY LINK_DEPENDS "${SRC}/platform/web/WebPreload.js")

# The store's contract cases (and its full-quota cases) against IndexedDB, as
# a page for a real browser: GoogleTest from Debian's googletest source,
# Asyncify so that a case may wait for the database. Run with
# tests/platform/web/run-store-tests.js.
option(SCOREBOARD_WEB_TESTS "Build the browser's store test page" OFF)
set(SCOREBOARD_GTEST_SOURCE "/usr/src/googletest/googletest" CACHE PATH "googletest's source (libgtest-dev)")
if(SCOREBOARD_WEB_TESTS)
  if(NOT EXISTS "${SCOREBOARD_GTEST_SOURCE}/src/gtest-all.cc")
    message(FATAL_ERROR "no googletest source in ${SCOREBOARD_GTEST_SOURCE} (libgtest-dev)")
  endif()
  # Asyncify cannot unwind through WebAssembly's exceptions: the page and what
  # it tests are built again with JavaScript's (-fexceptions).
  function(web_test_target target)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(TRANSFORM options REPLACE "^-fwasm-exceptions$" "-fexceptions")
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
    get_target_property(links ${target} LINK_OPTIONS)
    if(links)
      list(TRANSFORM links REPLACE "^-fwasm-exceptions$" "-fexceptions")
      set_target_properties(${target} PROPERTIES LINK_OPTIONS "${links}")
    endif()
  endfunction()
  add_library(web_gtest STATIC "${SCOREBOARD_GTEST_SOURCE}/src/gtest-all.cc"
              "${SCOREBOARD_GTEST_SOURCE}/src/gtest_main.cc")
  target_include_directories(web_gtest SYSTEM PUBLIC "${SCOREBOARD_GTEST_SOURCE}/include"
                             PRIVATE "${SCOREBOARD_GTEST_SOURCE}")
  # The engine and the store, from the same sources and include folders as their layers.
  get_target_property(engine_sources scoreboard_engine SOURCES)
  add_library(web_store_under_test STATIC ${engine_sources} ${SRC}/platform/web/WebKeyValueStore.cpp)
  target_include_directories(web_store_under_test PUBLIC
    $<TARGET_PROPERTY:scoreboard_engine,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:scoreboard_platform_web,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(web_store_under_test PUBLIC glm::glm)
  target_compile_definitions(web_store_under_test PRIVATE
    $<TARGET_PROPERTY:scoreboard_engine,COMPILE_DEFINITIONS>)
  add_executable(web_store_tests ${PROJECT_SOURCE_DIR}/tests/platform/KeyValueStoreContractTest.cpp
                 ${PROJECT_SOURCE_DIR}/tests/platform/web/WebKeyValueStoreTest.cpp
                 ${PROJECT_SOURCE_DIR}/tests/platform/web/WebStoreHarness.cpp)
  target_include_directories(web_store_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(web_store_tests PRIVATE web_store_under_test web_gtest)
  foreach(target web_gtest web_store_under_test web_store_tests)
    web_test_target(${target})
  endforeach()
  set_target_properties(web_store_tests PROPERTIES SUFFIX ".js")
  target_link_options(web_store_tests PRIVATE -fexceptions
    -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=1
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','stringToUTF8','lengthBytesUTF8','addRunDependency','removeRunDependency']"
    "--pre-js=${SRC}/platform/web/WebPreload.js")
endif()
