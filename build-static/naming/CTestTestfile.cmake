# CMake generated Testfile for 
# Source directory: /work/wt-percall/naming
# Build directory: /work/wt-percall/build-static/naming
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/naming/drop_name_test[1]_include.cmake")
