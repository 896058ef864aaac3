# Empty compiler generated dependencies file for text_stream_replay.
# This may be replaced when dependencies are built.
