# Empty dependencies file for program_frame.
# This may be replaced when dependencies are built.
