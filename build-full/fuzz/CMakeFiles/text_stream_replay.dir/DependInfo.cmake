
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/fuzz/fuzz_replay_main.cpp" "fuzz/CMakeFiles/text_stream_replay.dir/fuzz_replay_main.cpp.o" "gcc" "fuzz/CMakeFiles/text_stream_replay.dir/fuzz_replay_main.cpp.o.d"
  "/work/wt-percall/fuzz/text_stream_fuzz.cpp" "fuzz/CMakeFiles/text_stream_replay.dir/text_stream_fuzz.cpp.o" "gcc" "fuzz/CMakeFiles/text_stream_replay.dir/text_stream_fuzz.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-full/program_frame/CMakeFiles/program_frame.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
