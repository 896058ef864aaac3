# Empty dependencies file for textstream.
# This may be replaced when dependencies are built.
