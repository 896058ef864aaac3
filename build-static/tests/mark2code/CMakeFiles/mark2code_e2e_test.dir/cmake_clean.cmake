file(REMOVE_RECURSE
  "CMakeFiles/mark2code_e2e_test.dir/mark2code_e2e_test.cpp.o"
  "CMakeFiles/mark2code_e2e_test.dir/mark2code_e2e_test.cpp.o.d"
  "mark2code_e2e_test"
  "mark2code_e2e_test.pdb"
  "mark2code_e2e_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mark2code_e2e_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
