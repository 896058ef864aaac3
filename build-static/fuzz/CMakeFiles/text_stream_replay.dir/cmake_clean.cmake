file(REMOVE_RECURSE
  "CMakeFiles/text_stream_replay.dir/fuzz_replay_main.cpp.o"
  "CMakeFiles/text_stream_replay.dir/fuzz_replay_main.cpp.o.d"
  "CMakeFiles/text_stream_replay.dir/text_stream_fuzz.cpp.o"
  "CMakeFiles/text_stream_replay.dir/text_stream_fuzz.cpp.o.d"
  "text_stream_replay"
  "text_stream_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/text_stream_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
