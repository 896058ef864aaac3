file(REMOVE_RECURSE
  "CMakeFiles/case_table.dir/support/case_table.cpp.o"
  "CMakeFiles/case_table.dir/support/case_table.cpp.o.d"
  "libcase_table.a"
  "libcase_table.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/case_table.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
