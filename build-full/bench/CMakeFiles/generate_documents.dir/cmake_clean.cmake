file(REMOVE_RECURSE
  "CMakeFiles/generate_documents.dir/generate_documents.cpp.o"
  "CMakeFiles/generate_documents.dir/generate_documents.cpp.o.d"
  "generate_documents"
  "generate_documents.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/generate_documents.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
