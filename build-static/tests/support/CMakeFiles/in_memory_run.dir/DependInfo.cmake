
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/tests/support/in_memory_run.cpp" "tests/support/CMakeFiles/in_memory_run.dir/in_memory_run.cpp.o" "gcc" "tests/support/CMakeFiles/in_memory_run.dir/in_memory_run.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-static/mark2code/CMakeFiles/mark2code_lib.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/code2mark/CMakeFiles/code2mark_lib.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/mark2code/CMakeFiles/tag_table.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
