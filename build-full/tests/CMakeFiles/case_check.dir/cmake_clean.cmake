file(REMOVE_RECURSE
  "CMakeFiles/case_check.dir/support/case_check.cpp.o"
  "CMakeFiles/case_check.dir/support/case_check.cpp.o.d"
  "libcase_check.a"
  "libcase_check.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/case_check.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
