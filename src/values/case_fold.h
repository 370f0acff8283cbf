// IGNORECASE: whether case is ignored now, and the text comparison and
// search that ignore it.
#pragma once

#include <cstdint>
#include <cstring>

// Set once IGNORECASE can hold anything but its start value 0: the
// program names the variable, or a command-line assignment does. While it
// is false nothing reads the variable, so matching and comparing cost what
// they cost without it.
extern bool ignore_case_live;
// IGNORECASE's truth now, as a condition would take it.
bool ignore_case_value();
inline bool ignore_case_on() { return __builtin_expect(ignore_case_live, 0) && ignore_case_value(); }

// Code point c without case: its simple lower-case mapping (ASCII only
// under -b, where every byte is a character).
int32_t fold_char(int32_t c);

// <0, 0 or >0 as the texts compare character by character with case
// folded (fold_char); bytes that start no valid UTF-8 character compare
// as themselves, after every character. NUL bytes are characters.
int compare_text_fold(const char* a, int32_t alen, const char* b, int32_t blen);
// The byte offset of the first occurrence of t in s with case folded, at a
// character boundary of s, or -1.
int32_t find_text_fold(const char* s, int32_t slen, const char* t, int32_t tlen);

// <0, 0 or >0 as the texts compare now: byte by byte (NUL bytes included),
// or with case folded while IGNORECASE is on. String comparisons, switch's
// string cases and the string orders of sorting all compare this way.
inline int compare_text_now(const char* a, int32_t alen, const char* b, int32_t blen) {
  if (__builtin_expect(ignore_case_on(), 0)) return compare_text_fold(a, alen, b, blen);
  int c = std::memcmp(a, b, (size_t)(alen < blen ? alen : blen));
  return c != 0 ? c : (alen > blen) - (alen < blen);
}
