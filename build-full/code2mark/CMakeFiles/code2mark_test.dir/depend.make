# Empty dependencies file for code2mark_test.
# This may be replaced when dependencies are built.
