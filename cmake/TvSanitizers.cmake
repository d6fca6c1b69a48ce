# Checked builds: AddressSanitizer with UndefinedBehaviorSanitizer for the test suite (TV_SANITIZE), and
# libFuzzer targets for the parsers of outside input (TV_FUZZ, clang only). Each wants its own build folder.

option(TV_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TV_FUZZ "Build the libFuzzer targets under fuzz/ (clang; instruments everything)" OFF)

if(TV_SANITIZE OR TV_FUZZ)
  # Stop at the first finding of either sanitizer, so a report fails the test instead of scrolling past.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
