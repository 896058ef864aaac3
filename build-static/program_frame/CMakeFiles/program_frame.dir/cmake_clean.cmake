file(REMOVE_RECURSE
  "CMakeFiles/program_frame.dir/input_screening.cpp.o"
  "CMakeFiles/program_frame.dir/input_screening.cpp.o.d"
  "CMakeFiles/program_frame.dir/warnings.cpp.o"
  "CMakeFiles/program_frame.dir/warnings.cpp.o.d"
  "libprogram_frame.a"
  "libprogram_frame.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/program_frame.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
