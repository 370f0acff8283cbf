// The one CSV scanner, shared by the record reader and the splitter of $0
// and split(): it finds the end of a record and its fields.
#pragma once

#include <cstdint>

#include "runtime/fields.h"

// The scanner: the record reader feeds it the buffered input as it
// arrives, the splitter of $0 and split() gives it a whole text. It walks
// the states field start, unquoted, quoted and quote-in-quoted: an unquoted
// field runs to the separator (or a line end), a field starting with '"'
// runs to a '"' followed by the separator, a line end or the end of the
// text, "" inside it being one '"'; after any other closing quote the rest
// of the field up to the separator is unquoted data. Runs of bytes are
// crossed sixteen at a time (byteblock.h), and a run of unquoted fields is
// cut from the bits of one block: no byte is looked at one by one on the
// way, except in the last bytes of a text.
//
// Fields are left in spans[1..count] as spans of the text: start >= 0 is a
// field's text as it stands (an unquoted field, or the inside of a quoted
// one); start < 0 is a quoted field that needs csv_dequote, whose raw text
// (opening quote included) starts at -start - 1. All offsets are from the
// start of the text, so they stay valid when the reader's buffer moves.
struct csv_scanner {
  char sep;
  bool line_ends;         // reader: an LF outside quotes ends the record; splitter: data
  int state;
  int32_t pos;            // next byte to look at
  int32_t field_start;    // first byte of the current field
  int32_t close;          // the quote that ended the quoted part (state quote-in-quoted)
  bool dequote;           // the current field has "" or text after its closing quote
  bool crlf_in_quotes;    // a CR-LF stands inside quotes (the reader turns it into LF)
  bool unterminated;      // the text ended inside a quoted field
  int32_t count;          // fields found
  int32_t record_len;     // when complete: the record's length, line end excluded
  int32_t end_len;        // and the length of its line end (0, 1 for LF, 2 for CR-LF)
  field_span* spans;      // spans[1..count]; grows, owned
  int32_t span_cap;
};
// Starts a new text (keeping the span storage).
void csv_scan_start(csv_scanner* sc, char sep, bool line_ends);
// Scans on through [text, text + avail), the text so far. True when the
// record is complete (always at_end, the text's last bytes being in hand);
// false when more bytes are needed. A non-empty text always has at least
// one field; an empty one, or an empty line, has none.
bool csv_scan(csv_scanner* sc, const char* text, int32_t avail, bool at_end);
// The text of a field whose span has start < 0, from its raw text of len
// bytes: written at out (room for len bytes), the length returned.
int32_t csv_dequote(const char* raw, int32_t len, char* out);
