
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/fuzz/write_seed_corpus.cpp" "fuzz/CMakeFiles/write_seed_corpus.dir/write_seed_corpus.cpp.o" "gcc" "fuzz/CMakeFiles/write_seed_corpus.dir/write_seed_corpus.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-full/tests/CMakeFiles/case_table.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
