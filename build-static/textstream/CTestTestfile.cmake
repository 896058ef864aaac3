# CMake generated Testfile for 
# Source directory: /work/wt-percall/textstream
# Build directory: /work/wt-percall/build-static/textstream
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/textstream/textstream_test[1]_include.cmake")
