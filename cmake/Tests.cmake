# Test files are grouped by what they need from the machine:
#   *RenderTest.cpp       real OpenGL under Xvfb          label render
#   *IntegrationTest.cpp  loopback servers, processes     label integration
#   tests/e2e/*Test.cpp   whole-program runs via driver   label integration
#   other *Test.cpp       plain unit tests                label unit
include(GoogleTest)
file(GLOB_RECURSE ALL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*Test.cpp)
file(GLOB_RECURSE TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
set(UNIT_TESTS)
set(INTEGRATION_TESTS)
set(RENDER_TESTS)
foreach(f IN LISTS ALL_TESTS)
  if(f MATCHES "RenderTest\\.cpp$")
    list(APPEND RENDER_TESTS ${f})
  elseif(f MATCHES "IntegrationTest\\.cpp$" OR f MATCHES "/tests/e2e/")
    list(APPEND INTEGRATION_TESTS ${f})
  else()
    list(APPEND UNIT_TESTS ${f})
  endif()
endforeach()

function(torvi_test_binary name label)
  if(NOT ARGN)
    return()
  endif()
  add_executable(${name} ${ARGN} ${TEST_SUPPORT})
  target_link_libraries(${name} PRIVATE torvi_app GTest::gtest GTest::gtest_main GTest::gmock PkgConfig::HTTPLIB)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TORVI_BUILD_DIR="${CMAKE_BINARY_DIR}" TORVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} torvi torvi_content)
  if(TARGET corvane_server)
    target_link_libraries(${name} PRIVATE corvane_server)
    add_dependencies(${name} corvane-server)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

torvi_test_binary(unit_tests unit ${UNIT_TESTS})
torvi_test_binary(integration_tests integration ${INTEGRATION_TESTS})
torvi_test_binary(render_tests render ${RENDER_TESTS})

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(BENCH_SOURCES)
  add_executable(torvi_bench ${BENCH_SOURCES})
  target_link_libraries(torvi_bench PRIVATE torvi_app benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(torvi_bench PRIVATE TORVI_BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(torvi_bench torvi_content)
endif()
