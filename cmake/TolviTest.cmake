# SPDX-License-Identifier: Apache-2.0
# tolvi_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [TIMEOUT <s>] [LABELS <labels...>]
#                 [WRAPPER <script>] [COST <s>])
#
# Builds one QtTest executable and registers it with CTest, with a fixed
# environment: English C locale, the offscreen platform, and a private HOME and
# data folder under the build tree, so tests never touch the user's files.
# Tests that need the OS credential store get a real Secret Service: the whole
# ctest run is wrapped by scripts/with-keyring.sh (see scripts/test.sh).
# WRAPPER runs the test program through a script (given the program's path);
# exit code 77 counts as skipped. COST, the seconds a test usually takes when
# that is long, makes CTest start it first on a fresh build folder, so that
# both cores stay busy to the end (later runs use CTest's own timings).
# The test programs' own sources (the tests, their fixtures, the crash
# children) compile for a quick build: -Og with GCC, -O0 with Clang, about
# half the time of -O2 for these coroutine-heavy files. The libraries under
# test keep the build's optimisation, so what the tests run is what ships.
option(TOLVI_QUICK_TEST_CODE "Compile the test programs' own sources without the build's optimisation" ON)
function(tolvi_test_code target)
  if(TOLVI_QUICK_TEST_CODE)
    target_compile_options(${target} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:$<$<CXX_COMPILER_ID:GNU>:-Og>$<$<CXX_COMPILER_ID:Clang>:-O0>>)
  endif()
endfunction()

function(tolvi_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT;WRAPPER;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_LIBS)
    set(T_LIBS tolvi_core)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test tolvi_testsupport tolvi_warnings)
  tolvi_test_code(${name})
  # Test programs with screens share one set of precompiled headers, the
  # others another. The moc file of a test is included by its source, so the
  # target's own moc compilation is empty: it goes without them (loading
  # them would cost more than compiling it).
  if("tolvi_ui" IN_LIST T_LIBS OR "tolvi_app" IN_LIST T_LIBS)
    tolvi_pch(${name} test_ui)
  else()
    tolvi_pch(${name} test_core)
  endif()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  if(T_WRAPPER)
    add_test(NAME ${name} COMMAND ${T_WRAPPER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    SKIP_RETURN_CODE 77
    LABELS "${T_LABELS}"
    ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1;TOLVI_TEST_HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;TOLVI_SANDBOX=$<TARGET_FILE:tolvi-sandbox>;TOLVI_APP=$<TARGET_FILE:tolvi>;TOLVI_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
endfunction()
