file(REMOVE_RECURSE
  "CMakeFiles/code2mark_test.dir/collapsing_pass_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/collapsing_pass_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/command_line_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/command_line_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/conversion_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/conversion_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/conversion_warnings_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/conversion_warnings_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/join_pass_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/join_pass_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/link_anchor_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/link_anchor_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/pipeline_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/pipeline_test.cpp.o.d"
  "CMakeFiles/code2mark_test.dir/translation_pass_test.cpp.o"
  "CMakeFiles/code2mark_test.dir/translation_pass_test.cpp.o.d"
  "code2mark_test"
  "code2mark_test.pdb"
  "code2mark_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
