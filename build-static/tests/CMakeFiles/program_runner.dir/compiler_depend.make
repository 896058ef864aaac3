# Empty compiler generated dependencies file for program_runner.
# This may be replaced when dependencies are built.
