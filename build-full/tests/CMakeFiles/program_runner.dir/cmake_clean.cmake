file(REMOVE_RECURSE
  "CMakeFiles/program_runner.dir/support/directory_snapshot.cpp.o"
  "CMakeFiles/program_runner.dir/support/directory_snapshot.cpp.o.d"
  "CMakeFiles/program_runner.dir/support/program_runner.cpp.o"
  "CMakeFiles/program_runner.dir/support/program_runner.cpp.o.d"
  "libprogram_runner.a"
  "libprogram_runner.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/program_runner.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
