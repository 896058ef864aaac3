
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/fuzz/conversion_properties.cpp" "fuzz/CMakeFiles/conversion_properties.dir/conversion_properties.cpp.o" "gcc" "fuzz/CMakeFiles/conversion_properties.dir/conversion_properties.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-full/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
