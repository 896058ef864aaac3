# Empty compiler generated dependencies file for conversion_properties.
# This may be replaced when dependencies are built.
