
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/textstream/line_cursor.cpp" "textstream/CMakeFiles/textstream.dir/line_cursor.cpp.o" "gcc" "textstream/CMakeFiles/textstream.dir/line_cursor.cpp.o.d"
  "/work/wt-percall/textstream/read_ahead.cpp" "textstream/CMakeFiles/textstream.dir/read_ahead.cpp.o" "gcc" "textstream/CMakeFiles/textstream.dir/read_ahead.cpp.o.d"
  "/work/wt-percall/textstream/text_reader.cpp" "textstream/CMakeFiles/textstream.dir/text_reader.cpp.o" "gcc" "textstream/CMakeFiles/textstream.dir/text_reader.cpp.o.d"
  "/work/wt-percall/textstream/text_writer.cpp" "textstream/CMakeFiles/textstream.dir/text_writer.cpp.o" "gcc" "textstream/CMakeFiles/textstream.dir/text_writer.cpp.o.d"
  "/work/wt-percall/textstream/write_behind.cpp" "textstream/CMakeFiles/textstream.dir/write_behind.cpp.o" "gcc" "textstream/CMakeFiles/textstream.dir/write_behind.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-percall/build-static/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
