file(REMOVE_RECURSE
  "CMakeFiles/program_frame_test.dir/warnings_test.cpp.o"
  "CMakeFiles/program_frame_test.dir/warnings_test.cpp.o.d"
  "program_frame_test"
  "program_frame_test.pdb"
  "program_frame_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/program_frame_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
