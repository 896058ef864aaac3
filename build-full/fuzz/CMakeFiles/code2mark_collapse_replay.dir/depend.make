# Empty dependencies file for code2mark_collapse_replay.
# This may be replaced when dependencies are built.
