# Helpers shared by every folder. A module is one static library made of
# every .cpp in its folder; a module with no sources yet is an interface
# library, so dependents link against it all the same.

set(WS_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

function(ws_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE ${WS_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test program per folder of tests/, named after the folder.
function(ws_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" tname "test_${rel}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ws_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${tname} PRIVATE ${WS_WARNINGS})
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WS_BINARY=$<TARGET_FILE:wristsports>")
  add_dependencies(${tname} wristsports)
endfunction()
