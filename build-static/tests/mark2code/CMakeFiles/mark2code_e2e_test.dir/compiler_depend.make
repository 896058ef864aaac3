# Empty compiler generated dependencies file for mark2code_e2e_test.
# This may be replaced when dependencies are built.
