# Empty compiler generated dependencies file for code2mark.
# This may be replaced when dependencies are built.
