file(REMOVE_RECURSE
  "CMakeFiles/code2mark_translate_replay.dir/code2mark_translate_fuzz.cpp.o"
  "CMakeFiles/code2mark_translate_replay.dir/code2mark_translate_fuzz.cpp.o.d"
  "CMakeFiles/code2mark_translate_replay.dir/fuzz_replay_main.cpp.o"
  "CMakeFiles/code2mark_translate_replay.dir/fuzz_replay_main.cpp.o.d"
  "code2mark_translate_replay"
  "code2mark_translate_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark_translate_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
