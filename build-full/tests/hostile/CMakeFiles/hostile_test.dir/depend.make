# Empty dependencies file for hostile_test.
# This may be replaced when dependencies are built.
