# CMake generated Testfile for 
# Source directory: /work/wt-percall/windows
# Build directory: /work/wt-percall/build-full/windows
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
