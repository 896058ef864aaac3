# CMake generated Testfile for 
# Source directory: /work/wt-percall/platform
# Build directory: /work/wt-percall/build-static/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/platform/platform_test[1]_include.cmake")
