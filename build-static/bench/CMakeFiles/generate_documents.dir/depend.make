# Empty dependencies file for generate_documents.
# This may be replaced when dependencies are built.
