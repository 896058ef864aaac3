# Empty dependencies file for pathological_test.
# This may be replaced when dependencies are built.
