
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/textstream/block_queue_test.cpp" "textstream/CMakeFiles/textstream_test.dir/block_queue_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/block_queue_test.cpp.o.d"
  "/work/wt-percall/textstream/line_cursor_test.cpp" "textstream/CMakeFiles/textstream_test.dir/line_cursor_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/line_cursor_test.cpp.o.d"
  "/work/wt-percall/textstream/read_ahead_test.cpp" "textstream/CMakeFiles/textstream_test.dir/read_ahead_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/read_ahead_test.cpp.o.d"
  "/work/wt-percall/textstream/text_reader_test.cpp" "textstream/CMakeFiles/textstream_test.dir/text_reader_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/text_reader_test.cpp.o.d"
  "/work/wt-percall/textstream/text_writer_test.cpp" "textstream/CMakeFiles/textstream_test.dir/text_writer_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/text_writer_test.cpp.o.d"
  "/work/wt-percall/textstream/write_behind_test.cpp" "textstream/CMakeFiles/textstream_test.dir/write_behind_test.cpp.o" "gcc" "textstream/CMakeFiles/textstream_test.dir/write_behind_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-full/textstream/CMakeFiles/textstream.dir/DependInfo.cmake"
  "/work/wt-percall/build-full/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
