file(REMOVE_RECURSE
  "CMakeFiles/code2mark_chain_replay.dir/code2mark_chain_fuzz.cpp.o"
  "CMakeFiles/code2mark_chain_replay.dir/code2mark_chain_fuzz.cpp.o.d"
  "CMakeFiles/code2mark_chain_replay.dir/fuzz_replay_main.cpp.o"
  "CMakeFiles/code2mark_chain_replay.dir/fuzz_replay_main.cpp.o.d"
  "code2mark_chain_replay"
  "code2mark_chain_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/code2mark_chain_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
