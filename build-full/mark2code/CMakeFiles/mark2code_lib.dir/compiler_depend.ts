# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for mark2code_lib.
