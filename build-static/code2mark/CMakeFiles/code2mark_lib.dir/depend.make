# Empty dependencies file for code2mark_lib.
# This may be replaced when dependencies are built.
