file(REMOVE_RECURSE
  "CMakeFiles/drop_name.dir/drop_name.cpp.o"
  "CMakeFiles/drop_name.dir/drop_name.cpp.o.d"
  "libdrop_name.a"
  "libdrop_name.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/drop_name.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
