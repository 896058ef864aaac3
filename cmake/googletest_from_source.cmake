# A cross build (Windows programs made on Linux) finds no GoogleTest package
# for its target, so it builds GoogleTest from the sources that Debian's
# googletest package ships. Test lists are read when ctest runs, under the
# emulator named by the toolchain, so building needs no emulator.
set(BRAILLETEXT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${BRAILLETEXT_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${BRAILLETEXT_GTEST_SOURCE} "
                      "(install Debian's googletest package, or set BRAILLETEXT_TESTS=OFF)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${BRAILLETEXT_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
