# Empty compiler generated dependencies file for code2mark_chain_replay.
# This may be replaced when dependencies are built.
