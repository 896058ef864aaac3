file(REMOVE_RECURSE
  "CMakeFiles/code2mark_lib.dir/collapsing_pass.cpp.o"
  "CMakeFiles/code2mark_lib.dir/collapsing_pass.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/command_line.cpp.o"
  "CMakeFiles/code2mark_lib.dir/command_line.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/conversion_warnings.cpp.o"
  "CMakeFiles/code2mark_lib.dir/conversion_warnings.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/input_form.cpp.o"
  "CMakeFiles/code2mark_lib.dir/input_form.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/join_pass.cpp.o"
  "CMakeFiles/code2mark_lib.dir/join_pass.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/link_anchor.cpp.o"
  "CMakeFiles/code2mark_lib.dir/link_anchor.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/pipeline.cpp.o"
  "CMakeFiles/code2mark_lib.dir/pipeline.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/program.cpp.o"
  "CMakeFiles/code2mark_lib.dir/program.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/temp_files.cpp.o"
  "CMakeFiles/code2mark_lib.dir/temp_files.cpp.o.d"
  "CMakeFiles/code2mark_lib.dir/translation_pass.cpp.o"
  "CMakeFiles/code2mark_lib.dir/translation_pass.cpp.o.d"
  "libcode2mark_lib.a"
  "libcode2mark_lib.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark_lib.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
