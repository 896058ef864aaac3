# CMake generated Testfile for 
# Source directory: /work/wt-percall/bench
# Build directory: /work/wt-percall/build-full/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
