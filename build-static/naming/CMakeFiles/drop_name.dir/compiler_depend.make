# Empty compiler generated dependencies file for drop_name.
# This may be replaced when dependencies are built.
