file(REMOVE_RECURSE
  "CMakeFiles/drop_name_test.dir/drop_name_test.cpp.o"
  "CMakeFiles/drop_name_test.dir/drop_name_test.cpp.o.d"
  "drop_name_test"
  "drop_name_test.pdb"
  "drop_name_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/drop_name_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
