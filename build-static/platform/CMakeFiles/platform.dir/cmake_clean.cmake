file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/arguments.cpp.o"
  "CMakeFiles/platform.dir/arguments.cpp.o.d"
  "CMakeFiles/platform.dir/available_cores.cpp.o"
  "CMakeFiles/platform.dir/available_cores.cpp.o.d"
  "CMakeFiles/platform.dir/disk_file_system.cpp.o"
  "CMakeFiles/platform.dir/disk_file_system.cpp.o.d"
  "CMakeFiles/platform.dir/error_report.cpp.o"
  "CMakeFiles/platform.dir/error_report.cpp.o.d"
  "CMakeFiles/platform.dir/file_stream.cpp.o"
  "CMakeFiles/platform.dir/file_stream.cpp.o.d"
  "CMakeFiles/platform.dir/file_stream_posix.cpp.o"
  "CMakeFiles/platform.dir/file_stream_posix.cpp.o.d"
  "CMakeFiles/platform.dir/folder_lock_posix.cpp.o"
  "CMakeFiles/platform.dir/folder_lock_posix.cpp.o.d"
  "CMakeFiles/platform.dir/memory_file_system.cpp.o"
  "CMakeFiles/platform.dir/memory_file_system.cpp.o.d"
  "CMakeFiles/platform.dir/memory_stream.cpp.o"
  "CMakeFiles/platform.dir/memory_stream.cpp.o.d"
  "CMakeFiles/platform.dir/process_setup_posix.cpp.o"
  "CMakeFiles/platform.dir/process_setup_posix.cpp.o.d"
  "CMakeFiles/platform.dir/system_error.cpp.o"
  "CMakeFiles/platform.dir/system_error.cpp.o.d"
  "CMakeFiles/platform.dir/thread.cpp.o"
  "CMakeFiles/platform.dir/thread.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
