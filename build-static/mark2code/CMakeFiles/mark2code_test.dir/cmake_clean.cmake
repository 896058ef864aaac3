file(REMOVE_RECURSE
  "CMakeFiles/mark2code_test.dir/chunked_conversion_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/chunked_conversion_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/command_line_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/command_line_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/conversion_warnings_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/conversion_warnings_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/listing_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/listing_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/markup_converter_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/markup_converter_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/program_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/program_test.cpp.o.d"
  "CMakeFiles/mark2code_test.dir/tag_table_test.cpp.o"
  "CMakeFiles/mark2code_test.dir/tag_table_test.cpp.o.d"
  "mark2code_test"
  "mark2code_test.pdb"
  "mark2code_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mark2code_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
