file(REMOVE_RECURSE
  "CMakeFiles/support_test.dir/support/case_check_test.cpp.o"
  "CMakeFiles/support_test.dir/support/case_check_test.cpp.o.d"
  "CMakeFiles/support_test.dir/support/case_table_test.cpp.o"
  "CMakeFiles/support_test.dir/support/case_table_test.cpp.o.d"
  "CMakeFiles/support_test.dir/support/program_runner_test.cpp.o"
  "CMakeFiles/support_test.dir/support/program_runner_test.cpp.o.d"
  "support_test"
  "support_test.pdb"
  "support_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/support_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
