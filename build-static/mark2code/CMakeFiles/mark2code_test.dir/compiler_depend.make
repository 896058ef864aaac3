# Empty compiler generated dependencies file for mark2code_test.
# This may be replaced when dependencies are built.
