file(REMOVE_RECURSE
  "CMakeFiles/mark2code.dir/main.cpp.o"
  "CMakeFiles/mark2code.dir/main.cpp.o.d"
  "mark2code"
  "mark2code.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mark2code.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
