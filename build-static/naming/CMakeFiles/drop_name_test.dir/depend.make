# Empty dependencies file for drop_name_test.
# This may be replaced when dependencies are built.
