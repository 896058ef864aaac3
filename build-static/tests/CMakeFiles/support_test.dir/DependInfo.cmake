
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/tests/support/case_check_test.cpp" "tests/CMakeFiles/support_test.dir/support/case_check_test.cpp.o" "gcc" "tests/CMakeFiles/support_test.dir/support/case_check_test.cpp.o.d"
  "/work/wt-percall/tests/support/case_table_test.cpp" "tests/CMakeFiles/support_test.dir/support/case_table_test.cpp.o" "gcc" "tests/CMakeFiles/support_test.dir/support/case_table_test.cpp.o.d"
  "/work/wt-percall/tests/support/program_runner_test.cpp" "tests/CMakeFiles/support_test.dir/support/program_runner_test.cpp.o" "gcc" "tests/CMakeFiles/support_test.dir/support/program_runner_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-static/tests/CMakeFiles/case_check.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/tests/CMakeFiles/program_runner.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/tests/CMakeFiles/case_table.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
