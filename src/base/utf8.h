// UTF-8 primitives: decode, encode, count characters, advance by characters.
#pragma once

#include <cstdint>

// Set by -b before anything runs: counting and offsets then work on bytes.
extern bool bytes_mode;

// Decodes the character at s (avail >= 1 bytes readable). Returns its length
// 1..4 and stores the code point; 0 for a NUL byte; -1 for an invalid
// sequence; -2 when a valid lead byte needs more than avail bytes. Callers
// treat every result <= 0 as a one-byte character.
int utf8_read_char(int32_t* out, const char* s, int avail);
// Writes 1..4 bytes (buf has room for 4); no range check.
int utf8_encode(char* buf, uint32_t cp);
// Offset of the first byte above 0x7F in len bytes, len when there is none:
// the bytes before it are one character each (whatever bytes_mode says).
int utf8_ascii_prefix(const char* s, int len);
// Characters in len bytes; len itself under bytes_mode.
int utf8_count(const char* s, int len);
// Byte offset after n characters, never beyond len; n under bytes_mode.
int utf8_advance(const char* s, int len, int n);
