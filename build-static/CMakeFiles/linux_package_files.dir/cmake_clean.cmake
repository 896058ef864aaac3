file(REMOVE_RECURSE
  "CMakeFiles/linux_package_files"
  "man/code2mark.1.gz"
  "man/mark2code.1.gz"
  "packaging/changelog.gz"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/linux_package_files.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
