# Empty dependencies file for mark2code_replay.
# This may be replaced when dependencies are built.
