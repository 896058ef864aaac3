
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/code2mark/collapsing_pass.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/collapsing_pass.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/collapsing_pass.cpp.o.d"
  "/work/wt-percall/code2mark/command_line.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/command_line.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/command_line.cpp.o.d"
  "/work/wt-percall/code2mark/conversion_warnings.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/conversion_warnings.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/conversion_warnings.cpp.o.d"
  "/work/wt-percall/code2mark/input_form.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/input_form.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/input_form.cpp.o.d"
  "/work/wt-percall/code2mark/join_pass.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/join_pass.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/join_pass.cpp.o.d"
  "/work/wt-percall/code2mark/link_anchor.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/link_anchor.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/link_anchor.cpp.o.d"
  "/work/wt-percall/code2mark/pipeline.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/pipeline.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/pipeline.cpp.o.d"
  "/work/wt-percall/code2mark/program.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/program.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/program.cpp.o.d"
  "/work/wt-percall/code2mark/temp_files.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/temp_files.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/temp_files.cpp.o.d"
  "/work/wt-percall/code2mark/translation_pass.cpp" "code2mark/CMakeFiles/code2mark_lib.dir/translation_pass.cpp.o" "gcc" "code2mark/CMakeFiles/code2mark_lib.dir/translation_pass.cpp.o.d"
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
