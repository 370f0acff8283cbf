// CSV and TSV: the modes chosen on the command line, their mode strings, and
// the quoting of fields written as CSV.
#pragma once

#include <cstddef>
#include <cstdint>

// The input and output modes. Set once by the option parser before the
// program is compiled, read everywhere after. Input mode off: records are
// cut by RS and split by FS. On: every input stream is read as CSV records
// with input_separator (',' or '\t' or separator=C) and every record, $0
// assignment and two-argument split() is split by the CSV rules; RS and FS
// are not used. Output mode on: print with arguments writes CSV fields
// joined by output_separator and a newline, and a changed field or NF
// rebuilds $0 as a CSV record.
//
// Invariants: the separators and the comment byte are never '"', '\n' or
// '\r', and the comment byte differs from the input separator.
struct csv_settings {
  bool input;              // CSV or TSV input
  char input_separator;
  int comment;             // lines starting with this byte are skipped; -1: none
  bool header;             // the first record of each input file names the fields
  bool output;             // CSV or TSV output
  char output_separator;
};
extern csv_settings csv_mode;

// Applies an input mode string "csv|tsv [separator=C] [comment=C] [header]"
// (words separated by blanks; C may be an escape such as \t) to csv_mode, or
// an output mode string "csv|tsv [separator=C]". Returns null, or the
// message naming what is wrong, valid until the next call.
const char* csv_set_input_mode(const char* text);
const char* csv_set_output_mode(const char* text);

// What the field [text, text + n) takes as a CSV field with separator sep:
// it is quoted when it holds sep, '"', CR or LF, or begins with a blank or
// tab; inner quotes are doubled. An empty field is not quoted.
bool csv_needs_quotes(const char* text, size_t n, char sep);
// The number of bytes csv_put_field writes.
size_t csv_field_size(const char* text, size_t n, char sep);
// Writes the field as CSV at out, which has room for csv_field_size bytes;
// returns the end of what was written.
char* csv_put_field(char* out, const char* text, size_t n, char sep);
