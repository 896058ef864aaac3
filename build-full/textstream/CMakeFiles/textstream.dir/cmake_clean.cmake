file(REMOVE_RECURSE
  "CMakeFiles/textstream.dir/line_cursor.cpp.o"
  "CMakeFiles/textstream.dir/line_cursor.cpp.o.d"
  "CMakeFiles/textstream.dir/read_ahead.cpp.o"
  "CMakeFiles/textstream.dir/read_ahead.cpp.o.d"
  "CMakeFiles/textstream.dir/text_reader.cpp.o"
  "CMakeFiles/textstream.dir/text_reader.cpp.o.d"
  "CMakeFiles/textstream.dir/text_writer.cpp.o"
  "CMakeFiles/textstream.dir/text_writer.cpp.o.d"
  "CMakeFiles/textstream.dir/write_behind.cpp.o"
  "CMakeFiles/textstream.dir/write_behind.cpp.o.d"
  "libtextstream.a"
  "libtextstream.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/textstream.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
