
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-percall/platform/arguments.cpp" "platform/CMakeFiles/platform.dir/arguments.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/arguments.cpp.o.d"
  "/work/wt-percall/platform/available_cores.cpp" "platform/CMakeFiles/platform.dir/available_cores.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/available_cores.cpp.o.d"
  "/work/wt-percall/platform/disk_file_system.cpp" "platform/CMakeFiles/platform.dir/disk_file_system.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/disk_file_system.cpp.o.d"
  "/work/wt-percall/platform/error_report.cpp" "platform/CMakeFiles/platform.dir/error_report.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/error_report.cpp.o.d"
  "/work/wt-percall/platform/file_stream.cpp" "platform/CMakeFiles/platform.dir/file_stream.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/file_stream.cpp.o.d"
  "/work/wt-percall/platform/file_stream_posix.cpp" "platform/CMakeFiles/platform.dir/file_stream_posix.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/file_stream_posix.cpp.o.d"
  "/work/wt-percall/platform/folder_lock_posix.cpp" "platform/CMakeFiles/platform.dir/folder_lock_posix.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/folder_lock_posix.cpp.o.d"
  "/work/wt-percall/platform/memory_file_system.cpp" "platform/CMakeFiles/platform.dir/memory_file_system.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/memory_file_system.cpp.o.d"
  "/work/wt-percall/platform/memory_stream.cpp" "platform/CMakeFiles/platform.dir/memory_stream.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/memory_stream.cpp.o.d"
  "/work/wt-percall/platform/process_setup_posix.cpp" "platform/CMakeFiles/platform.dir/process_setup_posix.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/process_setup_posix.cpp.o.d"
  "/work/wt-percall/platform/system_error.cpp" "platform/CMakeFiles/platform.dir/system_error.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/system_error.cpp.o.d"
  "/work/wt-percall/platform/thread.cpp" "platform/CMakeFiles/platform.dir/thread.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/thread.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
