file(REMOVE_RECURSE
  "CMakeFiles/mark2code_replay.dir/fuzz_replay_main.cpp.o"
  "CMakeFiles/mark2code_replay.dir/fuzz_replay_main.cpp.o.d"
  "CMakeFiles/mark2code_replay.dir/mark2code_fuzz.cpp.o"
  "CMakeFiles/mark2code_replay.dir/mark2code_fuzz.cpp.o.d"
  "mark2code_replay"
  "mark2code_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mark2code_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
