
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/tests/support/directory_snapshot.cpp" "tests/CMakeFiles/program_runner.dir/support/directory_snapshot.cpp.o" "gcc" "tests/CMakeFiles/program_runner.dir/support/directory_snapshot.cpp.o.d"
  "/work/wt-percall/tests/support/program_runner.cpp" "tests/CMakeFiles/program_runner.dir/support/program_runner.cpp.o" "gcc" "tests/CMakeFiles/program_runner.dir/support/program_runner.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
