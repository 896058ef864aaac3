file(REMOVE_RECURSE
  "CMakeFiles/in_memory_run.dir/in_memory_run.cpp.o"
  "CMakeFiles/in_memory_run.dir/in_memory_run.cpp.o.d"
  "libin_memory_run.a"
  "libin_memory_run.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/in_memory_run.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
