# Empty compiler generated dependencies file for write_seed_corpus.
# This may be replaced when dependencies are built.
