# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for linux_package_files.
