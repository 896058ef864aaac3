# Empty compiler generated dependencies file for code2mark_join_replay.
# This may be replaced when dependencies are built.
