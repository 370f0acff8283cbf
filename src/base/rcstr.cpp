// Reference-counted strings: allocation, writes and release.
#include "base/rcstr.h"

#include <cstring>

#include "base/mem.h"

rcstr* rcstr_new(const char* bytes, int32_t n) {
  rcstr* s = static_cast<rcstr*>(xmalloc(sizeof(rcstr) + (size_t)n + 1));
  s->refs = 0;
  s->len = n;
  s->cap = (uint32_t)n + 1;
  if (n) std::memcpy(s->bytes, bytes, (size_t)n);
  s->bytes[n] = 0;
  return s;
}

// Blocks are sized exactly to the text they must hold; a text that fits
// reuses the block whatever its capacity.
rcstr* rcstr_put(rcstr* s, int32_t pos, const char* bytes, int32_t n) {
  uint32_t need = (uint32_t)pos + (uint32_t)n + 1;
  if (!s || s->cap < need) {
    s = static_cast<rcstr*>(xrealloc(s, sizeof(rcstr) + need));
    s->cap = need;
    s->refs = 0;
  }
  if (n) std::memmove(s->bytes + pos, bytes, (size_t)n);
  s->len = pos + n;
  s->bytes[s->len] = 0;
  return s;
}

rcstr* rcstr_write(rcstr* s, int32_t pos, const char* bytes, int32_t n) {
  if (s && s->refs != 0) {
    rcstr* copy = rcstr_new(s->bytes, s->len);
    rcstr_release(&s);
    s = copy;
  }
  return rcstr_put(s, pos, bytes, n);
}

rcstr* rcstr_assign(rcstr* s, const rcstr* src) {
  return rcstr_write(s, 0, rcstr_text(src), rcstr_len(src));
}

rcstr* rcstr_append(rcstr* s, const rcstr* src) {
  // When src and s are one shared block, rcstr_write copies s first and src
  // keeps pointing at the original, which stays alive through its holder.
  return rcstr_write(s, rcstr_len(s), rcstr_text(src), rcstr_len(src));
}

void rcstr_release(rcstr** holder) {
  rcstr* s = *holder;
  if (s) {
    if (s->refs-- == 0) xfree(s);
    *holder = nullptr;
  }
}
