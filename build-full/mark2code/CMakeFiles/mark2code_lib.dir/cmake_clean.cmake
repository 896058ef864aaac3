file(REMOVE_RECURSE
  "CMakeFiles/mark2code_lib.dir/chunked_conversion.cpp.o"
  "CMakeFiles/mark2code_lib.dir/chunked_conversion.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/command_line.cpp.o"
  "CMakeFiles/mark2code_lib.dir/command_line.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/conversion_warnings.cpp.o"
  "CMakeFiles/mark2code_lib.dir/conversion_warnings.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/inline_scan.cpp.o"
  "CMakeFiles/mark2code_lib.dir/inline_scan.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/input_form.cpp.o"
  "CMakeFiles/mark2code_lib.dir/input_form.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/leading_tag.cpp.o"
  "CMakeFiles/mark2code_lib.dir/leading_tag.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/listing.cpp.o"
  "CMakeFiles/mark2code_lib.dir/listing.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/markup_converter.cpp.o"
  "CMakeFiles/mark2code_lib.dir/markup_converter.cpp.o.d"
  "CMakeFiles/mark2code_lib.dir/program.cpp.o"
  "CMakeFiles/mark2code_lib.dir/program.cpp.o.d"
  "libmark2code_lib.a"
  "libmark2code_lib.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mark2code_lib.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
