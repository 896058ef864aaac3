# Empty compiler generated dependencies file for textstream_test.
# This may be replaced when dependencies are built.
