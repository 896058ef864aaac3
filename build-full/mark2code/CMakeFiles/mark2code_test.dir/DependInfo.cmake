
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/mark2code/chunked_conversion_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/chunked_conversion_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/chunked_conversion_test.cpp.o.d"
  "/work/wt-percall/mark2code/command_line_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/command_line_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/command_line_test.cpp.o.d"
  "/work/wt-percall/mark2code/conversion_warnings_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/conversion_warnings_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/conversion_warnings_test.cpp.o.d"
  "/work/wt-percall/mark2code/listing_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/listing_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/listing_test.cpp.o.d"
  "/work/wt-percall/mark2code/markup_converter_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/markup_converter_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/markup_converter_test.cpp.o.d"
  "/work/wt-percall/mark2code/program_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/program_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/program_test.cpp.o.d"
  "/work/wt-percall/mark2code/tag_table_test.cpp" "mark2code/CMakeFiles/mark2code_test.dir/tag_table_test.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_test.dir/tag_table_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-full/mark2code/CMakeFiles/mark2code_lib.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/tests/support/CMakeFiles/in_memory_run.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/tests/CMakeFiles/case_check.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/code2mark/CMakeFiles/code2mark_lib.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/mark2code/CMakeFiles/tag_table.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/tests/CMakeFiles/case_table.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
