# Empty compiler generated dependencies file for in_memory_run.
# This may be replaced when dependencies are built.
