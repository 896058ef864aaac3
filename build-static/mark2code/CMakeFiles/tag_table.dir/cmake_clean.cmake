file(REMOVE_RECURSE
  "CMakeFiles/tag_table.dir/tag_table.cpp.o"
  "CMakeFiles/tag_table.dir/tag_table.cpp.o.d"
  "libtag_table.a"
  "libtag_table.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tag_table.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
