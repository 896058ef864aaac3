
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/tests/pathological/pathological_test.cpp" "tests/pathological/CMakeFiles/pathological_test.dir/pathological_test.cpp.o" "gcc" "tests/pathological/CMakeFiles/pathological_test.dir/pathological_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-static/tests/CMakeFiles/program_runner.dir/DependInfo.cmake"
  "/work/wt-percall/build-static/tests/CMakeFiles/case_table.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
