# Helpers shared by every folder. A module is one static library made of
# every .cpp in its folder; a module with no sources yet is an interface
# library, so dependents link against it all the same.

# Designated initialisers that leave fields at their defaults are the kit's
# way of passing options, so missing initialisers are not warned about.
# Warnings are errors in the builds we test with (the default and asan
# presets turn WS_WERROR on); a player's optimised build only shows them, as
# another compiler or optimisation level may warn where ours does not.
option(WS_WERROR "Treat compiler warnings as errors" OFF)
set(WS_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
if(WS_WERROR)
  list(APPEND WS_WARNINGS -Werror)
endif()
# Under the sanitisers GCC's flow analysis sees the standard library's regex
# states as maybe uninitialised; the default build keeps the warning.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  list(APPEND WS_WARNINGS -Wno-maybe-uninitialized)
endif()

# The layer of a module folder (relative to src/) in WS_LAYERS (src/CMakeLists.txt).
function(ws_layer_of rel out)
  string(REGEX REPLACE "/.*" "" top "${rel}")
  set(i 0)
  foreach(layer ${WS_LAYERS})
    string(REPLACE "|" ";" members "${layer}")
    if(top IN_LIST members)
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  message(FATAL_ERROR "src/${rel} is in no layer of WS_LAYERS (src/CMakeLists.txt)")
endfunction()

# Checks that `name` (in src/`rel`) may depend on `dep`.
function(ws_check_dependency name rel dep)
  if(dep MATCHES "^ws_engine")
    return() # the bottom layer
  endif()
  get_property(dep_rel GLOBAL PROPERTY WS_MODULE_DIR_${dep})
  if(NOT dep_rel)
    if(dep MATCHES "^ws_")
      message(FATAL_ERROR "${name} depends on ${dep}, which is not declared before it: src/CMakeLists.txt declares "
                          "the modules bottom-up, so ${dep} is of the same or a higher layer (WS_LAYERS)")
    endif()
    return() # a system library
  endif()
  ws_layer_of("${rel}" mine)
  ws_layer_of("${dep_rel}" theirs)
  if(rel MATCHES "^sports/" AND dep_rel MATCHES "^sports/")
    string(REPLACE "sports/" "" a "${rel}")
    string(REPLACE "sports/" "" b "${dep_rel}")
    if(NOT "${a}>${b}" IN_LIST WS_SPORT_PAIRS)
      message(FATAL_ERROR "${name} depends on ${dep}: sports do not use each other (WS_SPORT_PAIRS)")
    endif()
    return()
  endif()
  if(NOT theirs GREATER mine)
    message(FATAL_ERROR "${name} (src/${rel}) depends on ${dep} (src/${dep_rel}): not a lower layer of WS_LAYERS")
  endif()
endfunction()

function(ws_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT rel MATCHES "^\\.\\.") # the game's modules; the engine's are one layer below them all
    foreach(dep ${M_DEPS} ${M_PRIVATE_DEPS})
      ws_check_dependency(${name} "${rel}" ${dep})
    endforeach()
    set_property(GLOBAL PROPERTY WS_MODULE_DIR_${name} "${rel}")
    string(REPLACE ";" "," deps "${M_DEPS};${M_PRIVATE_DEPS}")
    set_property(GLOBAL APPEND PROPERTY WS_MODULES "${name}|src/${rel}|${deps}")
  endif()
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

# Writes the declared modules (name, folder, direct dependencies) for the
# include check (cmake/check_includes.cmake), one a line: name|folder|dep,dep,...
function(ws_write_module_map path)
  get_property(modules GLOBAL PROPERTY WS_MODULES)
  set(text "")
  foreach(m ${modules})
    string(APPEND text "${m}\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

# One test program per folder of tests/, named after the folder. Engine
# tests link the engine only; the game's tests get the headless fixture and
# the program (WS_BINARY) they may start.
function(ws_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" tname "test_${rel}")
  add_executable(${tname} ${srcs})
  target_compile_options(${tname} PRIVATE ${WS_WARNINGS})
  if(rel MATCHES "^engine(/|$)")
    target_include_directories(${tname} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${tname} PRIVATE ws_engine GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60)
    return()
  endif()
  target_link_libraries(${tname} PRIVATE ws_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "WS_BINARY=$<TARGET_FILE:wristsports>")
  add_dependencies(${tname} wristsports)
endfunction()
