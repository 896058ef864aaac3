# Empty custom commands generated dependencies file for linux_package_files.
# This may be replaced when dependencies are built.
