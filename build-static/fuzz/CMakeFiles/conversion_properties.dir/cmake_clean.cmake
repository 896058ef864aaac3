file(REMOVE_RECURSE
  "CMakeFiles/conversion_properties.dir/conversion_properties.cpp.o"
  "CMakeFiles/conversion_properties.dir/conversion_properties.cpp.o.d"
  "libconversion_properties.a"
  "libconversion_properties.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/conversion_properties.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
