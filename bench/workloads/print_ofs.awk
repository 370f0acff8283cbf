# Print selected fields with a new OFS: field access and the print/output path.
BEGIN { OFS = "\t" }
{ print $1, $4, $7, $9 }
