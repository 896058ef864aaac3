# CMake generated Testfile for 
# Source directory: /work/wt-percall/man
# Build directory: /work/wt-percall/build-full/man
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[man_lint_mandoc_mark2code.1]=] "/usr/bin/mandoc" "-T" "lint" "-W" "warning" "/work/wt-percall/man/mark2code.1")
set_tests_properties([=[man_lint_mandoc_mark2code.1]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/man/CMakeLists.txt;7;add_test;/work/wt-percall/man/CMakeLists.txt;0;")
add_test([=[man_lint_groff_mark2code.1]=] "sh" "-c" "/usr/bin/groff -ww -man -z \"\$1\" 2>&1 | (! grep .)" "sh" "/work/wt-percall/man/mark2code.1")
set_tests_properties([=[man_lint_groff_mark2code.1]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/man/CMakeLists.txt;11;add_test;/work/wt-percall/man/CMakeLists.txt;0;")
add_test([=[man_lint_mandoc_code2mark.1]=] "/usr/bin/mandoc" "-T" "lint" "-W" "warning" "/work/wt-percall/man/code2mark.1")
set_tests_properties([=[man_lint_mandoc_code2mark.1]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/man/CMakeLists.txt;7;add_test;/work/wt-percall/man/CMakeLists.txt;0;")
add_test([=[man_lint_groff_code2mark.1]=] "sh" "-c" "/usr/bin/groff -ww -man -z \"\$1\" 2>&1 | (! grep .)" "sh" "/work/wt-percall/man/code2mark.1")
set_tests_properties([=[man_lint_groff_code2mark.1]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/man/CMakeLists.txt;11;add_test;/work/wt-percall/man/CMakeLists.txt;0;")
