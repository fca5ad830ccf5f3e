# The WebAssembly build (emcmake cmake): the engine, the system's libraries and
# the app, with the browser's backends of platform/web in place of SQLite,
# libcurl, fontconfig, SDL_ttf/SDL_mixer/SDL_image and the desktop's pieces.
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

add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE "${SCOREBOARD_WEB_DEPS}/sdl2/include/SDL2")
target_link_libraries(web_sdl2 INTERFACE "${SCOREBOARD_WEB_DEPS}/sdl2/lib/libSDL2.a")
add_library(web_glm INTERFACE)
target_include_directories(web_glm SYSTEM INTERFACE "${SCOREBOARD_WEB_DEPS}/include")
add_library(web_simdjson STATIC "${SCOREBOARD_WEB_DEPS}/simdjson/simdjson.cpp")
target_include_directories(web_simdjson SYSTEM PUBLIC "${SCOREBOARD_WEB_DEPS}/simdjson")
target_compile_options(web_simdjson PRIVATE -O2)

set(SRC "${PROJECT_SOURCE_DIR}/src")

file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS ${SRC}/engine/*.cpp)
add_library(scoreboard_engine STATIC ${ENGINE_SOURCES})
target_include_directories(scoreboard_engine PUBLIC ${SRC})
target_link_libraries(scoreboard_engine PUBLIC web_glm)
# The tables and clips are packed into the site's data file under /assets.
target_compile_definitions(scoreboard_engine PRIVATE SCOREBOARD_ASSET_DIR="/assets")

file(GLOB JSON_SOURCES CONFIGURE_DEPENDS ${SRC}/json/*.cpp)
add_library(scoreboard_json STATIC ${JSON_SOURCES})
target_link_libraries(scoreboard_json PUBLIC scoreboard_engine PRIVATE web_simdjson)

file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS ${SRC}/frame/*.cpp ${SRC}/table/*.cpp ${SRC}/ui/*.cpp
     ${SRC}/roads/*.cpp ${SRC}/history/*.cpp ${SRC}/scoreboard/*.cpp ${SRC}/services/*.cpp
     ${SRC}/scenes/*.cpp)
add_library(scoreboard_core STATIC ${CORE_SOURCES})
target_link_libraries(scoreboard_core PUBLIC scoreboard_engine scoreboard_json)
set(SCOREBOARD_SERVER_URL "" CACHE STRING "the version server's base address (http or https)")
set(SCOREBOARD_DOWNLOAD_URL "https://scoreboard.example.com/download" CACHE STRING
    "the app's download page for the desktop and the web (http or https)")
target_compile_definitions(scoreboard_core PUBLIC SCOREBOARD_SERVER_URL="${SCOREBOARD_SERVER_URL}"
                           SCOREBOARD_VERSION="${PROJECT_VERSION}"
                           SCOREBOARD_DOWNLOAD_URL="${SCOREBOARD_DOWNLOAD_URL}")

# platform: the browser's backends, and the SDL ones that work there as they
# do on the desktop (the window over a WebGL canvas, the renderer, the blender).
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${SRC}/platform/web/*.cpp)
list(APPEND PLATFORM_SOURCES ${SRC}/platform/sdl/SdlWindow.cpp ${SRC}/platform/sdl/SdlRenderer.cpp
     ${SRC}/platform/sdl/SoftBlender.cpp ${SRC}/platform/sdl/SdlMailComposer.cpp
     ${SRC}/platform/desktop/DesktopAds.cpp ${SRC}/platform/desktop/DesktopShare.cpp
     ${SRC}/platform/desktop/WholeFile.cpp ${SRC}/platform/desktop/StopSignals.cpp
     ${SRC}/platform/sdl/SdlPlatform.cpp)
add_library(scoreboard_platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(scoreboard_platform PUBLIC scoreboard_engine web_sdl2)

# app: the parts of the desktop's app that the page shares (the scene view,
# the --play steps, the frame pacing), and the page's own entry point.
set(APP_SOURCES ${SRC}/app/SceneView.cpp ${SRC}/app/PlayScript.cpp ${SRC}/app/FramePacing.cpp
    ${SRC}/app/FrameLoop.cpp ${SRC}/app/StartingHands.cpp ${SRC}/app/WindowPresenter.cpp)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${SRC}/app/Web*.cpp)
add_executable(scoreboard ${APP_SOURCES} ${WEB_APP_SOURCES})
target_link_libraries(scoreboard PRIVATE scoreboard_core scoreboard_platform)
set_target_properties(scoreboard PROPERTIES SUFFIX ".js")
target_link_options(scoreboard PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -sENVIRONMENT=web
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
  add_library(web_store_under_test STATIC ${ENGINE_SOURCES} ${SRC}/platform/web/WebKeyValueStore.cpp)
  target_include_directories(web_store_under_test PUBLIC ${SRC})
  target_link_libraries(web_store_under_test PUBLIC web_glm)
  target_compile_definitions(web_store_under_test PRIVATE SCOREBOARD_ASSET_DIR="/assets")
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
