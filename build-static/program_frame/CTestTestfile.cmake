# CMake generated Testfile for 
# Source directory: /work/wt-percall/program_frame
# Build directory: /work/wt-percall/build-static/program_frame
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/program_frame/program_frame_test[1]_include.cmake")
