# Empty compiler generated dependencies file for awk.
# This may be replaced when dependencies are built.
