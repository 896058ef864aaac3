# CMake generated Testfile for 
# Source directory: /work/wt-percall/tests/mark2code
# Build directory: /work/wt-percall/build-full/tests/mark2code
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-full/tests/mark2code/mark2code_e2e_test[1]_include.cmake")
