# Empty compiler generated dependencies file for case_check.
# This may be replaced when dependencies are built.
