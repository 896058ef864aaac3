# CMake generated Testfile for 
# Source directory: /work/wt-percall/tests/support
# Build directory: /work/wt-percall/build-static/tests/support
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
