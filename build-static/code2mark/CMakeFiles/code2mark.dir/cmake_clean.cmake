file(REMOVE_RECURSE
  "CMakeFiles/code2mark.dir/main.cpp.o"
  "CMakeFiles/code2mark.dir/main.cpp.o.d"
  "code2mark"
  "code2mark.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
