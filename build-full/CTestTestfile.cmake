# CMake generated Testfile for 
# Source directory: /work/wt-percall
# Build directory: /work/wt-percall/build-full
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[install_layout]=] "/usr/bin/cmake" "-DBUILD_DIR=/work/wt-percall/build-full" "-DPREFIX=/work/wt-percall/build-full/install_check" "-DFILES=bin/mark2code;share/man/man1/mark2code.1.gz;bin/code2mark;share/man/man1/code2mark.1.gz;share/doc/brailletext/copyright;share/doc/brailletext/changelog.gz" "-P" "/work/wt-percall/cmake/check_install.cmake")
set_tests_properties([=[install_layout]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/cmake/packaging.cmake;116;add_test;/work/wt-percall/cmake/packaging.cmake;0;;/work/wt-percall/CMakeLists.txt;92;include;/work/wt-percall/CMakeLists.txt;0;")
subdirs("platform")
subdirs("textstream")
subdirs("program_frame")
subdirs("mark2code")
subdirs("code2mark")
subdirs("tests/support")
subdirs("fuzz")
subdirs("bench")
subdirs("naming")
subdirs("windows")
subdirs("tests")
subdirs("man")
