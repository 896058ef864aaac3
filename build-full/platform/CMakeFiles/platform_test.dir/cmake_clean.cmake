file(REMOVE_RECURSE
  "CMakeFiles/platform_test.dir/file_stream_posix_test.cpp.o"
  "CMakeFiles/platform_test.dir/file_stream_posix_test.cpp.o.d"
  "CMakeFiles/platform_test.dir/file_stream_test.cpp.o"
  "CMakeFiles/platform_test.dir/file_stream_test.cpp.o.d"
  "platform_test"
  "platform_test.pdb"
  "platform_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
