# CMake generated Testfile for 
# Source directory: /work/wt-percall/tests/hostile
# Build directory: /work/wt-percall/build-full/tests/hostile
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-full/tests/hostile/hostile_test[1]_include.cmake")
