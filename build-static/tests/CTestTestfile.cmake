# CMake generated Testfile for 
# Source directory: /work/wt-percall/tests
# Build directory: /work/wt-percall/build-static/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-percall/build-static/tests/support_test[1]_include.cmake")
subdirs("mark2code")
subdirs("code2mark")
subdirs("hostile")
subdirs("pathological")
