file(REMOVE_RECURSE
  "CMakeFiles/code2mark_e2e_test.dir/code2mark_e2e_test.cpp.o"
  "CMakeFiles/code2mark_e2e_test.dir/code2mark_e2e_test.cpp.o.d"
  "code2mark_e2e_test"
  "code2mark_e2e_test.pdb"
  "code2mark_e2e_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark_e2e_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
