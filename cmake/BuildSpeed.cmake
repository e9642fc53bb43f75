# SPDX-License-Identifier: Apache-2.0
# What keeps the build quick on a small machine:
# - precompiled headers, one set per kind of target (cmake/pch/): the
#   libraries without widgets, the screens, and the test programs of each;
#   every other target of the same kind reuses the one set, so it is
#   compiled four times in all, not once per program;
# - lld as the linker where the compiler can use it;
# - optionally, tolvi's own libraries as shared libraries, so that the many
#   test programs do not each link the same archives again (the scripts turn
#   it on; an installed package then carries them in a private folder).
# - a compiler cache (ccache), which the scripts turn on: a second build
#   reuses what the first compiled, also from another clone of the tree;
# - optionally, unity builds of the libraries and the sandbox: their sources
#   compiled eight to a file, so that what every file instantiates (the JSON
#   library, the coroutines, Qt's templates) is compiled once a batch, not
#   once a file. A whole build takes about half the time; a change to one
#   file compiles its batch again, so the scripts turn it on in CI only.

option(TOLVI_PCH "Use precompiled headers" ON)
option(TOLVI_LLD "Link with lld when the compiler can use it" ON)
option(TOLVI_SHARED_LIBS "Build tolvi's own libraries as shared libraries" OFF)
option(TOLVI_CCACHE "Compile through ccache when it is installed" OFF)
option(TOLVI_UNITY "Compile the libraries' and the sandbox's sources in batches (unity builds)" OFF)

if(TOLVI_CCACHE)
  find_program(TOLVI_CCACHE_PROGRAM ccache)
  if(TOLVI_CCACHE_PROGRAM)
    # Precompiled headers are cached only with these sloppiness settings;
    # paths under the source tree are made relative in what ccache hashes.
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${TOLVI_CCACHE_PROGRAM})
    # With debugging information the compiler's working folder is part of
    # what ccache hashes; mapped to the tree's root, it is the same in every
    # clone (and the paths in the debugging information become relative).
    add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
  endif()
endif()

if(TOLVI_PCH)
  # A set of precompiled headers that does not fit is a build error, not a
  # quiet slow-down.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Winvalid-pch>)
  # QtTest defines the folders of each test's sources and build
  # (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR), which differ from one test
  # folder to the next and so keep the test programs from sharing one set of
  # precompiled headers. They only serve QFINDTESTDATA, which the tests do not
  # use: they name their data through definitions of their own.
  get_target_property(tolvi_qttest_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER tolvi_qttest_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${tolvi_qttest_definitions}")
endif()

if(TOLVI_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TOLVI_HAS_LLD)
  if(TOLVI_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

if(TOLVI_SHARED_LIBS)
  set(TOLVI_LIBRARY_KIND SHARED)
  # A library's calls and vtables that name its own functions are bound when
  # it is linked, not looked up by name through every loaded library at each
  # start (as Qt's own libraries are built); the libraries replace none of
  # each other's functions.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
  # A program is linked again when its own objects change, not each time a
  # library it loads is: after a change to one file of the core, the core
  # alone is linked again instead of it and every program of the tree. (A
  # change to what a library declares changes a header, which compiles its
  # users again and so links them.)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  # The programs find the libraries beside them in the build tree, and in
  # lib/<arch>/tolvi when installed.
  set(TOLVI_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tolvi)
  set(CMAKE_INSTALL_RPATH "$ORIGIN/../${TOLVI_PRIVATE_LIBDIR}")
else()
  set(TOLVI_LIBRARY_KIND STATIC)
endif()

set(TOLVI_PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)

# tolvi_pch(<target> <core|ui|test_core|test_ui|sandbox>): <target> carries
# that set of precompiled headers. The holders are tolvi_core (core), tolvi_ui
# (ui), tolvi_testsupport (test_core), tolvi_test_ui_pch (test_ui) and
# tolvi-sandbox (sandbox, its own); each other
# target reuses its holder's. Reuse needs the same compiler flags and
# definitions as the holder's: a target that differs (its own definitions,
# another compiler option) compiles without them rather than with a
# mismatched set.
function(tolvi_pch target kind)
  if(NOT TOLVI_PCH)
    return()
  endif()
  set(holder_core tolvi_core)
  set(holder_ui tolvi_ui)
  set(holder_test_core tolvi_testsupport)
  set(holder_test_ui tolvi_test_ui_pch)
  set(holder_sandbox tolvi-sandbox)
  set(holder ${holder_${kind}})
  if(NOT holder)
    message(FATAL_ERROR "tolvi_pch: no set of precompiled headers called ${kind}")
  endif()
  if(target STREQUAL holder)
    target_precompile_headers(${target} PRIVATE ${TOLVI_PCH_DIR}/${kind}.h)
  else()
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# tolvi_unity(<target>...): the targets compile in unity batches when
# TOLVI_UNITY is on. A file with definitions or options of its own stays out
# of its batch (CMake's rule). GCC's -Wsubobject-linkage takes a type from a
# file's anonymous namespace, once that file is included into a batch, for
# one from a header; a file's own types cannot be seen by another, so it is
# off there.
function(tolvi_unity)
  if(NOT TOLVI_UNITY)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endforeach()
endfunction()
