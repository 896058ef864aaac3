file(REMOVE_RECURSE
  "CMakeFiles/failing_allocation.dir/failing_allocation.cpp.o"
  "CMakeFiles/failing_allocation.dir/failing_allocation.cpp.o.d"
  "libfailing_allocation.pdb"
  "libfailing_allocation.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/failing_allocation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
