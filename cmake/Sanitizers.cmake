# SPDX-License-Identifier: Apache-2.0
# Sanitizer build (scripts/test-sanitizers.sh): AddressSanitizer and
# UndefinedBehaviorSanitizer on everything this project compiles, with no
# recovery, so the first fault ends the test that hit it. Meant for Clang; GCC
# accepts the same flags. libFuzzer targets (fuzz/) need Clang and
# TOLVI_FUZZ=ON.
option(TOLVI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TOLVI_FUZZ "Build the libFuzzer targets under fuzz/ (Clang only)" OFF)
option(TOLVI_BENCH "Build the benchmarks under bench/" ON)

if(TOLVI_SANITIZE)
  # All of "undefined" but its "function" check: Clang 14 cannot emit that
  # check's prologue data for the split halves of a coroutine ("Cannot
  # represent a difference across sections"), and the network and store code
  # here is all coroutines.
  set(TOLVI_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
  add_compile_options(${TOLVI_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(TOLVI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOLVI_FUZZ needs Clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  if(NOT TOLVI_SANITIZE)
    message(FATAL_ERROR "TOLVI_FUZZ needs TOLVI_SANITIZE=ON")
  endif()
endif()
