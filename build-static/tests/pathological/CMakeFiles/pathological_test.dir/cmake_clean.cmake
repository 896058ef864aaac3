file(REMOVE_RECURSE
  "CMakeFiles/pathological_test.dir/pathological_test.cpp.o"
  "CMakeFiles/pathological_test.dir/pathological_test.cpp.o.d"
  "pathological_test"
  "pathological_test.pdb"
  "pathological_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pathological_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
