
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/mark2code/chunked_conversion.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/chunked_conversion.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/chunked_conversion.cpp.o.d"
  "/work/wt-percall/mark2code/command_line.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/command_line.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/command_line.cpp.o.d"
  "/work/wt-percall/mark2code/conversion_warnings.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/conversion_warnings.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/conversion_warnings.cpp.o.d"
  "/work/wt-percall/mark2code/inline_scan.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/inline_scan.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/inline_scan.cpp.o.d"
  "/work/wt-percall/mark2code/input_form.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/input_form.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/input_form.cpp.o.d"
  "/work/wt-percall/mark2code/leading_tag.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/leading_tag.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/leading_tag.cpp.o.d"
  "/work/wt-percall/mark2code/listing.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/listing.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/listing.cpp.o.d"
  "/work/wt-percall/mark2code/markup_converter.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/markup_converter.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/markup_converter.cpp.o.d"
  "/work/wt-percall/mark2code/program.cpp" "mark2code/CMakeFiles/mark2code_lib.dir/program.cpp.o" "gcc" "mark2code/CMakeFiles/mark2code_lib.dir/program.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-static/mark2code/CMakeFiles/tag_table.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
