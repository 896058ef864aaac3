file(REMOVE_RECURSE
  "CMakeFiles/hostile_test.dir/concurrent_runs_test.cpp.o"
  "CMakeFiles/hostile_test.dir/concurrent_runs_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/device_files_test.cpp.o"
  "CMakeFiles/hostile_test.dir/device_files_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/failure_reasons_test.cpp.o"
  "CMakeFiles/hostile_test.dir/failure_reasons_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/hostile_files_test.cpp.o"
  "CMakeFiles/hostile_test.dir/hostile_files_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/hostile_folders_test.cpp.o"
  "CMakeFiles/hostile_test.dir/hostile_folders_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/input_screening_test.cpp.o"
  "CMakeFiles/hostile_test.dir/input_screening_test.cpp.o.d"
  "CMakeFiles/hostile_test.dir/process_limits_test.cpp.o"
  "CMakeFiles/hostile_test.dir/process_limits_test.cpp.o.d"
  "hostile_test"
  "hostile_test.pdb"
  "hostile_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/hostile_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
