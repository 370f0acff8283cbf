# Empty dependencies file for awkcore.
# This may be replaced when dependencies are built.
