// Reference-counted strings: allocation, writes and release.
#include "base/rcstr.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "base/utf8.h"

namespace {

// Small blocks come in four text capacities (12, 28, 44, 60 bytes: with the
// 12-byte header and the allocator's own word they fill 32, 48, 64 and 80
// byte chunks exactly) and are recycled through free lists: record, field
// and element strings are made and dropped at a high rate, mostly in these
// sizes. Invariant: a block whose cap is at most SMALL_CAP has exactly cap
// text bytes and cap is one of the four; larger blocks were sized by
// xmalloc/xrealloc to cap.
constexpr uint32_t SMALL_CAP = 60;
constexpr int POOL_CLASSES = 4;
constexpr int POOL_MAX = 16384;
rcstr* pool[POOL_CLASSES];
int pool_count[POOL_CLASSES];

static_assert(sizeof(rcstr) == 12, "small classes are sized for a 12-byte header");
inline int small_class(uint32_t need) { return (int)((need + 3u) / 16u); }
constexpr uint32_t class_cap(int c) { return 16u * (uint32_t)(c + 1) - 4u; }

// A block with room for at least need text bytes; refs 0, cap set, ascii
// not known.
__attribute__((always_inline)) inline rcstr* block_alloc(uint32_t need) {
  if (need <= SMALL_CAP) {
    int c = small_class(need);
    uint32_t cap = class_cap(c);
    rcstr* s = pool[c];
    if (s) {
      std::memcpy(&pool[c], s->bytes, sizeof(rcstr*));
      --pool_count[c];
    } else {
      s = static_cast<rcstr*>(xmalloc(sizeof(rcstr) + cap));
    }
    s->cap = cap;
    s->ascii = 0;
    s->refs = 0;
    return s;
  }
  rcstr* s = static_cast<rcstr*>(xmalloc(sizeof(rcstr) + need));
  s->cap = need;
  s->ascii = 0;
  s->refs = 0;
  return s;
}

void block_free(rcstr* s) {
  if (s->cap <= SMALL_CAP) {
    int c = small_class(s->cap);
    if (pool_count[c] < POOL_MAX) {
      std::memcpy(s->bytes, &pool[c], sizeof(rcstr*));
      pool[c] = s;
      ++pool_count[c];
      return;
    }
  }
  xfree(s);
}

// memcpy for texts that are mostly a few bytes long (fields, elements):
// two overlapping loads of the largest power of two not above n cover it
// without a call.
inline void copy_text(char* to, const char* from, int32_t n) {
  if (n > 16) {
    std::memcpy(to, from, (size_t)n);
  } else if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Room for a text of need - 1 bytes and some slack, never beyond what the
// longest text needs.
inline uint32_t with_slack(uint32_t need) {
  uint32_t want = need + need / 2;
  return want > (uint32_t)RCSTR_MAX_LEN + 1 ? (uint32_t)RCSTR_MAX_LEN + 1 : want;
}

// rcstr_put once the new length is known to be within the limit.
// A text that fits reuses the block whatever its capacity; a longer one
// moves to a block with room for it, with some slack when the block grows
// again (repeated appends then cost amortised linear time).
rcstr* put_text(rcstr* s, int32_t pos, const char* bytes, int32_t n) {
  uint32_t need = (uint32_t)pos + (uint32_t)n + 1;
  if (!s) {
    s = block_alloc(need);
  } else if (s->cap < need) {
    if (need <= SMALL_CAP || s->cap <= SMALL_CAP) {
      // A small text that grows takes at least twice the room it needs
      // within the small sizes: a text built by appends then moves through
      // two or three of them, not all four.
      uint32_t want = need <= SMALL_CAP ? (2 * need < SMALL_CAP ? 2 * need : SMALL_CAP) : with_slack(need);
      rcstr* grown = block_alloc(want);
      uint32_t keep = (uint32_t)s->len < (uint32_t)pos ? (uint32_t)s->len : (uint32_t)pos;
      std::memcpy(grown->bytes, s->bytes, keep);
      block_free(s);
      s = grown;
    } else {
      uint32_t want = with_slack(need);
      s = static_cast<rcstr*>(xrealloc(s, sizeof(rcstr) + want));
      s->cap = want;
    }
    s->refs = 0;
  }
  if (n) std::memmove(s->bytes + pos, bytes, (size_t)n);
  s->len = pos + n;
  s->bytes[s->len] = 0;
  s->ascii = 0;
  return s;
}

}  // namespace

rcstr* rcstr_new(const char* bytes, int32_t n) {
  rcstr* s = block_alloc((uint32_t)n + 1);
  s->len = n;
  copy_text(s->bytes, bytes, n);
  s->bytes[n] = 0;
  return s;
}

rcstr* rcstr_new_kept(const char* bytes, int32_t n) {
  rcstr* s = static_cast<rcstr*>(keep_block(sizeof(rcstr) + (size_t)n + 1));
  s->refs = RCSTR_PINNED;
  s->len = n;
  s->cap = (uint32_t)n + 1;
  s->ascii = 0;
  copy_text(s->bytes, bytes, n);
  s->bytes[n] = 0;
  return s;
}

rcstr* rcstr_new_piece(const char* bytes, int32_t n, const char* end) {
  constexpr uint32_t smallest = 12;
  static_assert(class_cap(0) == smallest, "the fixed move fills the smallest block");
  if ((uint32_t)n < smallest && end - bytes >= (ptrdiff_t)smallest) {
    rcstr* s = block_alloc(smallest);
    std::memcpy(s->bytes, bytes, smallest);
    s->len = n;
    s->bytes[n] = 0;
    return s;
  }
  return rcstr_new(bytes, n);
}

void rcstr_too_long() { fatal_at("string too long"); }

rcstr* rcstr_put(rcstr* s, int32_t pos, const char* bytes, int32_t n) {
  rcstr_check_len((int64_t)pos + n);
  return put_text(s, pos, bytes, n);
}

rcstr* rcstr_write(rcstr* s, int32_t pos, const char* bytes, int32_t n) {
  // Checked before a shared text is copied, so that an append too long to
  // be made does not first copy a text of a gigabyte.
  rcstr_check_len((int64_t)pos + n);
  if (s && s->refs != 0) {
    rcstr* copy = rcstr_new(s->bytes, s->len);
    rcstr_release(&s);
    s = copy;
  }
  return put_text(s, pos, bytes, n);
}

rcstr* rcstr_assign(rcstr* s, const rcstr* src) {
  return rcstr_write(s, 0, rcstr_text(src), rcstr_len(src));
}

rcstr* rcstr_append(rcstr* s, rcstr* src) {
  // A text known ASCII stays known: when s is, src is looked at (its bytes
  // are about to be copied anyway) and the bit goes to the result. A text
  // grown by appends and measured after each one is then never scanned
  // again. When s is not known ASCII nothing is looked at.
  bool ascii = (!s || s->ascii || s->len == 0) && (!src || src->ascii || rcstr_find_ascii(src));
  int32_t n = rcstr_len(src);
  // The common case, an unshared block with room (the slack of an earlier
  // growth), in place; with n > 0, src is not null.
  if (s && s->refs == 0 && (uint32_t)s->len + (uint32_t)n < s->cap && n > 0) {
    copy_text(s->bytes + s->len, src->bytes, n);
    s->len += n;
    s->bytes[s->len] = 0;
    s->ascii = ascii;
    return s;
  }
  if (!s || s->refs != 0) {
    // A shared (or no) text: one new block holding both parts, where a
    // copy of s would be made and then grown. s and src may be one block,
    // which the release below leaves to its other holders.
    int32_t len = rcstr_len(s);
    int32_t total = rcstr_check_len((int64_t)len + n);
    rcstr* out = block_alloc((uint32_t)total + 1);
    copy_text(out->bytes, rcstr_text(s), len);
    copy_text(out->bytes + len, rcstr_text(src), n);
    out->len = total;
    out->bytes[total] = 0;
    out->ascii = ascii;
    rcstr_release(&s);
    return out;
  }
  s = rcstr_write(s, s->len, rcstr_text(src), n);
  s->ascii = ascii;
  return s;
}

rcstr* rcstr_append_bytes(rcstr* s, const char* bytes, int32_t n) {
  bool known = !s || s->ascii || s->len == 0;
  if (s && s->refs == 0 && (uint32_t)s->len + (uint32_t)n < s->cap) {
    bool ascii = utf8_copy_ascii(s->bytes + s->len, bytes, n);
    s->len += n;
    s->bytes[s->len] = 0;
    s->ascii = known && ascii;
    return s;
  }
  int32_t len = rcstr_len(s);
  int32_t total = rcstr_check_len((int64_t)len + n);
  if (!s || s->refs != 0) {
    rcstr* out = block_alloc((uint32_t)total + 1);
    copy_text(out->bytes, rcstr_text(s), len);
    bool ascii = utf8_copy_ascii(out->bytes + len, bytes, n);
    out->len = total;
    out->bytes[total] = 0;
    out->ascii = known && ascii;
    rcstr_release(&s);
    return out;
  }
  // An unshared block without room: grown, then the bytes copied in.
  s = rcstr_write(s, total, nullptr, 0);
  bool ascii = utf8_copy_ascii(s->bytes + len, bytes, n);
  s->bytes[total] = 0;
  s->ascii = known && ascii;
  return s;
}

rcstr* rcstr_join_bytes(const char* bytes, int32_t n, rcstr* tail) {
  int32_t total = rcstr_check_len((int64_t)n + tail->len);
  rcstr* out = block_alloc((uint32_t)total + 1);
  bool ascii = utf8_copy_ascii(out->bytes, bytes, n);
  copy_text(out->bytes + n, tail->bytes, tail->len);
  out->len = total;
  out->bytes[total] = 0;
  out->ascii = ascii && (tail->ascii || rcstr_find_ascii(tail));
  return out;
}

void rcstr_free_block(rcstr* s) { block_free(s); }

rcstr* rcstr_byte_table[256];

rcstr* rcstr_make_byte(unsigned char b) {
  rcstr* s = rcstr_new(reinterpret_cast<const char*>(&b), 1);
  s->refs = RCSTR_PINNED;
  s->ascii = b < 0x80;
  rcstr_byte_table[b] = s;
  return s;
}
