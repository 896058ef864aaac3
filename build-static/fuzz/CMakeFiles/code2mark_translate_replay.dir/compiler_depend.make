# Empty compiler generated dependencies file for code2mark_translate_replay.
# This may be replaced when dependencies are built.
