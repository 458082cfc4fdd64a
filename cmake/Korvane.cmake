# Helpers shared by every folder of the project.

# korvane_add_game(<program> SOURCES ... [LIBS ...])
# Builds the program into build/games/<program>/ and lays out its folder:
# Sounds, Music and Help are filled by the asset targets (see assets/).
function(korvane_add_game program)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${program} ${G_SOURCES})
  target_link_libraries(${program} PRIVATE korvane_shell ${G_LIBS})
  set_target_properties(${program} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KORVANE_GAMES_DIR}/${program})
  file(MAKE_DIRECTORY ${KORVANE_GAMES_DIR}/${program})
  set_property(GLOBAL APPEND PROPERTY KORVANE_PROGRAMS ${program})
  if(COMMAND korvane_game_assets)
    korvane_game_assets(${program})
  endif()
endfunction()

# korvane_add_test(<name> SOURCES ... [LIBS ...])
# A GoogleTest executable registered with CTest; Qt runs offscreen and no
# test ever talks to a real speech engine or sound device.
function(korvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The environment is given through the test launcher: a list given to
  # gtest_discover_tests' ENVIRONMENT property would be split at its ";".
  set(env "env;QT_QPA_PLATFORM=offscreen;KORVANE_VOICE=record;KORVANE_AUDIO=none")
  if(KORVANE_SANITIZE)
    # The system's font library keeps a few bytes to the end of the process.
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${env}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60)
endfunction()

# korvane_add_benchmark(<name> SOURCES ... [LIBS ...])
# A Google Benchmark executable; benchmarks are run by hand, never by CTest.
function(korvane_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# korvane_add_tool(<name> SOURCES ... [LIBS ...])
# Test and build tooling (perft, word-list generator, ...): build/tools/.
function(korvane_add_tool name)
  cmake_parse_arguments(X "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${X_SOURCES})
  target_link_libraries(${name} PRIVATE ${X_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KORVANE_TOOLS_DIR})
endfunction()

include(GoogleTest)
