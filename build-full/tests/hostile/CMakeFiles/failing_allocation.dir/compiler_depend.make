# Empty compiler generated dependencies file for failing_allocation.
# This may be replaced when dependencies are built.
