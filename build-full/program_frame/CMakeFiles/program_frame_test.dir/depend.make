# Empty dependencies file for program_frame_test.
# This may be replaced when dependencies are built.
