# Empty dependencies file for code2mark_e2e_test.
# This may be replaced when dependencies are built.
