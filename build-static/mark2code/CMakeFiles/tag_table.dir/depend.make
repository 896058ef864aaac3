# Empty dependencies file for tag_table.
# This may be replaced when dependencies are built.
