# Empty dependencies file for mark2code_lib.
# This may be replaced when dependencies are built.
