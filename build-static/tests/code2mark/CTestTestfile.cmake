# CMake generated Testfile for 
# Source directory: /work/wt-percall/tests/code2mark
# Build directory: /work/wt-percall/build-static/tests/code2mark
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/tests/code2mark/code2mark_e2e_test[1]_include.cmake")
