file(REMOVE_RECURSE
  "CMakeFiles/textstream_test.dir/block_queue_test.cpp.o"
  "CMakeFiles/textstream_test.dir/block_queue_test.cpp.o.d"
  "CMakeFiles/textstream_test.dir/line_cursor_test.cpp.o"
  "CMakeFiles/textstream_test.dir/line_cursor_test.cpp.o.d"
  "CMakeFiles/textstream_test.dir/read_ahead_test.cpp.o"
  "CMakeFiles/textstream_test.dir/read_ahead_test.cpp.o.d"
  "CMakeFiles/textstream_test.dir/text_reader_test.cpp.o"
  "CMakeFiles/textstream_test.dir/text_reader_test.cpp.o.d"
  "CMakeFiles/textstream_test.dir/text_writer_test.cpp.o"
  "CMakeFiles/textstream_test.dir/text_writer_test.cpp.o.d"
  "CMakeFiles/textstream_test.dir/write_behind_test.cpp.o"
  "CMakeFiles/textstream_test.dir/write_behind_test.cpp.o.d"
  "textstream_test"
  "textstream_test.pdb"
  "textstream_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/textstream_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
