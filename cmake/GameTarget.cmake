# Common flags for every target of the game.
add_library(game_flags INTERFACE)
target_compile_options(game_flags INTERFACE -Wall -Wextra -ffp-contract=off)
# Warnings stop the build only where we choose the compiler (the test command and CI turn this on):
# a user's newer compiler may warn where ours does not.
if(GAME_WERROR)
  target_compile_options(game_flags INTERFACE -Werror)
endif()
# Default resource folder; the game also accepts a setting that overrides it.
target_compile_definitions(game_flags INTERFACE GAME_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
if(GAME_FUZZ)
  # Coverage for the fuzz targets in every library they link; the targets add libFuzzer itself.
  target_compile_options(game_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(game_flags INTERFACE -fsanitize=address,undefined)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(game_flags INTERFACE -fsanitize=address,undefined)
endif()

# game_library(NAME [DEPS ...]): one static library from every source in the folder.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/fuzz/.*")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC game_flags ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE game_flags ${ARG_DEPS})
  endif()
endfunction()

# game_test(NAME DIR [DEPS ...]): one GoogleTest program from every test source in tests/DIR.
function(game_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE game_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
                                           GAME_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
                                             GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
