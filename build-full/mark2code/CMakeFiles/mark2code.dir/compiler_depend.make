# Empty compiler generated dependencies file for mark2code.
# This may be replaced when dependencies are built.
