# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for in_memory_run.
