# Empty compiler generated dependencies file for case_table.
# This may be replaced when dependencies are built.
