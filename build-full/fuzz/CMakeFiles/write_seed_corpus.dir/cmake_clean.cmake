file(REMOVE_RECURSE
  "CMakeFiles/write_seed_corpus.dir/write_seed_corpus.cpp.o"
  "CMakeFiles/write_seed_corpus.dir/write_seed_corpus.cpp.o.d"
  "write_seed_corpus"
  "write_seed_corpus.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/write_seed_corpus.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
