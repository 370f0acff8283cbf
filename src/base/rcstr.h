// Reference-counted byte strings with copy-on-write.
#pragma once

#include <cstddef>
#include <cstdint>

// One allocation: this header followed by cap text bytes.
// Invariants: bytes[len] == 0 and len + 1 <= cap. A block with refs > 0 is
// shared and its text is never written; writers go through rcstr_write,
// which copies it first. A null pointer means no string and reads as the
// empty text. Embedded NULs are allowed within len bytes.
// ascii is a cached fact about the text, not part of it: 1 only while no
// byte of the text is above 0x7F (then every character is one byte, and the
// character functions work in byte arithmetic); 0 means not known. Every
// routine below that writes text clears it, so a new or rewritten text is
// "not known" until a reader finds out (rcstr_chars.h) and sets it, which
// it may do on a shared block; rcstr_append and rcstr_append_bytes alone
// carry a known bit over.
// Builders that fill bytes directly get their block from rcstr_write or
// rcstr_put and publish it only when done.
struct rcstr {
  int32_t refs;        // holders minus one
  int32_t len;         // text length, terminating NUL not counted
  uint32_t cap : 31;   // text bytes the block can hold, NUL included
  uint32_t ascii : 1;  // 1: every byte is below 0x80; 0: not known
  char bytes[];        // the text and its NUL
};

// Refs of a pinned block: retains and releases come in pairs, so its count
// never falls to 0; it is never freed, and being shared it is never written.
constexpr int32_t RCSTR_PINNED = 1 << 30;
// The one-byte texts, pinned blocks made on first use (null until then) and
// shared by every holder: substr(s, i, 1) in a loop allocates nothing.
// Entry b holds the byte b, with ascii set when b is below 0x80.
extern rcstr* rcstr_byte_table[256];

// Longest text a string may hold. Lengths are signed 32-bit, and this keeps
// len plus the NUL and the few bytes of room that builders ask for ahead
// (case mapping, the input buffer) within that range. Every computation of
// a new length goes through rcstr_check_len before anything grows.
constexpr int32_t RCSTR_MAX_LEN = INT32_MAX - 15;
static_assert((uint32_t)RCSTR_MAX_LEN + 1 < (1u << 31), "every capacity fits the 31 bits of cap");

// Ends the run with "string too long" (positioned, status 2).
[[noreturn]] void rcstr_too_long();
// n as a string length; beyond RCSTR_MAX_LEN the run ends as above. Callers
// add lengths in 64 bits and check the sum here.
inline int32_t rcstr_check_len(int64_t n) {
  if (n > RCSTR_MAX_LEN) rcstr_too_long();
  return (int32_t)n;
}

// A pinned block holding a copy of n bytes, never freed (the compile's
// string constants: cut from shared blocks, no allocation each).
rcstr* rcstr_new_kept(const char* bytes, int32_t n);
// New unshared block holding a copy of n bytes (cap n + 1).
rcstr* rcstr_new(const char* bytes, int32_t n);
// rcstr_new for n bytes of a longer text that may be read up to end
// (end - bytes >= n): a piece shorter than the smallest block's capacity is
// moved as that many bytes at once, with no branch on its own length.
rcstr* rcstr_new_piece(const char* bytes, int32_t n, const char* end);
// Writes n bytes at pos of an unshared (or null) block; len becomes pos + n,
// which rcstr_check_len checks (as every write below does).
rcstr* rcstr_put(rcstr* s, int32_t pos, const char* bytes, int32_t n);
// Copy-on-write form of rcstr_put. With no bytes and pos beyond len it
// reserves room: len becomes pos and the new bytes are unspecified.
rcstr* rcstr_write(rcstr* s, int32_t pos, const char* bytes, int32_t n);
rcstr* rcstr_assign(rcstr* s, const rcstr* src);
// s's text := the n bytes; the block is reused in place when it is unshared
// and large enough (the common case for field and record buffers).
inline rcstr* rcstr_set(rcstr* s, const char* bytes, int32_t n) {
  if (s && s->refs == 0 && s->cap > (uint32_t)n) {
    __builtin_memcpy(s->bytes, bytes, (size_t)n);
    s->len = n;
    s->ascii = 0;
    s->bytes[n] = 0;
    return s;
  }
  return rcstr_write(s, 0, bytes, n);
}
// Appends src's text to s (copy-on-write). The result is known ASCII when
// s was (or was empty) and src is: src's bit is found and set on the way
// when s's is known, so appends keep the fact without rescanning s.
rcstr* rcstr_append(rcstr* s, rcstr* src);
// Appends n bytes that lie outside s's block, as rcstr_append would a text
// holding them: the result is known ASCII when s was (or was empty) and
// the bytes are, which the copy finds.
rcstr* rcstr_append_bytes(rcstr* s, const char* bytes, int32_t n);
// A new text: the n bytes, then tail's text (not null); known ASCII when
// both parts are, the bytes found so as they are copied.
rcstr* rcstr_join_bytes(const char* bytes, int32_t n, rcstr* tail);

inline void rcstr_retain(rcstr* s) {
  if (s) ++s->refs;
}
// Frees a block whose last reference is gone (small blocks go back to
// their pool).
void rcstr_free_block(rcstr* s);
// Drops one reference through the holder, frees at the last, nulls the holder.
inline void rcstr_release(rcstr** holder) {
  rcstr* s = *holder;
  if (s) {
    if (s->refs-- == 0) rcstr_free_block(s);
    *holder = nullptr;
  }
}

// Makes and returns entry b of rcstr_byte_table (pinned, so no reference
// is taken here).
rcstr* rcstr_make_byte(unsigned char b);
// One more reference to the pinned block holding the single byte b.
// Always inline: a loop over a text's characters takes one per character.
__attribute__((always_inline)) inline rcstr* rcstr_byte(unsigned char b) {
  rcstr* s = rcstr_byte_table[b];
  if (!s) s = rcstr_make_byte(b);
  ++s->refs;
  return s;
}

inline const char* rcstr_text(const rcstr* s) { return s ? s->bytes : ""; }
inline int32_t rcstr_len(const rcstr* s) { return s ? s->len : 0; }
