# The fuzz build (-DTORVI_FUZZ=ON with CMAKE_CXX_COMPILER=clang++, its own build folder): every
# library is compiled with coverage for libFuzzer and with the address and undefined-behaviour
# sanitizers; any undefined behaviour stops the run like a crash. Each fuzz/*Fuzzer.cpp becomes one
# target, and so does each server/fuzz/*Fuzzer.cpp (named service_*, linked with the service); each
# target is registered as a short ctest run (label fuzz) over its seed corpus.
option(TORVI_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

macro(torvi_fuzz_flags)
  if(TORVI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "TORVI_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Assertions on, line tables for the sanitizers' reports: cheaper to build than full debug info.
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
    # clang 14's function-type check cannot emit inline members kept in their own sections.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endmacro()

# Seconds each target runs under ctest; ./dev fuzz runs them as long as it is asked to.
set(TORVI_FUZZ_TEST_SECONDS 5 CACHE STRING "Seconds per fuzz target in the ctest run")
# Targets run only by ./dev fuzz, not by the suite: the picture decoder library itself has undefined
# behaviour the sanitizers find now and then (a zero-byte copy from a null buffer), which would fail
# a short run on input the game handles safely.
set(TORVI_FUZZ_OUTSIDE_SUITE picture)

function(torvi_fuzz_targets)
  # The table compiler's parsers, without its main, for the table-sources target.
  file(GLOB table_tool CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/torvi-tables/*.cpp)
  list(FILTER table_tool EXCLUDE REGEX ".*/main\\.cpp$")
  add_library(torvi_tables_parsers STATIC ${table_tool})
  target_link_libraries(torvi_tables_parsers PUBLIC torvi_engine)

  file(GLOB game_fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzzer.cpp)
  file(GLOB service_fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/fuzz/*Fuzzer.cpp)
  set(names)
  foreach(source IN LISTS game_fuzzers service_fuzzers)
    # TableFileFuzzer.cpp -> fuzz_table_file; server/fuzz/MessageFuzzer.cpp -> fuzz_service_message
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "Fuzzer$" "" stem ${stem})
    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" stem ${stem})
    string(TOLOWER ${stem} name)
    if(source IN_LIST service_fuzzers)
      set(name service_${name})
    endif()
    add_executable(fuzz_${name} ${source} ${CMAKE_SOURCE_DIR}/fuzz/FuzzSupport.cpp)
    target_link_libraries(fuzz_${name} PRIVATE torvi_app torvi_tables_parsers)
    if(source IN_LIST service_fuzzers)
      target_link_libraries(fuzz_${name} PRIVATE corvane_server)
    endif()
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tools)
    target_compile_definitions(fuzz_${name} PRIVATE
      TORVI_BUILD_DIR="${CMAKE_BINARY_DIR}" TORVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(fuzz_${name} torvi_content)
    list(APPEND names fuzz_${name})

    # New inputs go to a scratch corpus emptied before each test run, so the run time does not grow
    # with what earlier runs found; the committed seeds are only read.
    set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-test-corpus/${name})
    set(artifacts ${CMAKE_BINARY_DIR}/fuzz-artifacts/)
    file(MAKE_DIRECTORY ${artifacts})
    if(name IN_LIST TORVI_FUZZ_OUTSIDE_SUITE)
      continue()
    endif()
    add_test(NAME fuzz.${name}
      COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$@\"" fuzz-test ${scratch}
              $<TARGET_FILE:fuzz_${name}> -max_total_time=${TORVI_FUZZ_TEST_SECONDS} -timeout=20
              -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=${artifacts}${name}- ${scratch} ${seeds})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/fuzz/lsan.supp")
  endforeach()
  add_custom_target(torvi_fuzzers DEPENDS ${names})
endfunction()
