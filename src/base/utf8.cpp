// UTF-8 primitives with the one-byte-per-invalid-byte rule.
#include "base/utf8.h"

bool bytes_mode = false;

int utf8_read_char(int32_t* out, const char* s, int avail) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  uint32_t b0 = p[0];
  if (b0 < 0x80) {
    *out = (int32_t)b0;
    return b0 ? 1 : 0;
  }
  if (b0 < 0xC2 || b0 > 0xF4) return -1;
  uint32_t cp = b0;
  int bits = 6;
  uint32_t lead = b0;
  int n = 1;
  while ((lead & 0xC0) == 0xC0) {
    if (--avail == 0) return -2;
    uint32_t c = p[n];
    if ((c & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (c & 0x3F);
    bits += 5;
    lead = (lead << 1) & 0xFF;
    ++n;
  }
  cp &= (1u << bits) - 1;
  static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[n]) return -1;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  *out = (int32_t)cp;
  return n;
}

int utf8_encode(char* buf, uint32_t cp) {
  if (cp <= 0x7F) {
    buf[0] = (char)cp;
    return 1;
  }
  int extra = cp <= 0x7FF ? 1 : cp <= 0xFFFF ? 2 : 3;
  for (int i = extra; i > 0; --i) {
    buf[i] = (char)(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  static const unsigned lead[4] = {0, 0xC0, 0xE0, 0xF0};
  buf[0] = (char)((lead[extra] | cp) & 0xFF);
  return 1 + extra;
}

namespace {

constexpr uint64_t HIGH8 = 0x8080808080808080ull;
constexpr uint32_t HIGH4 = 0x80808080u;

inline uint64_t load8(const char* p) {
  uint64_t w;
  __builtin_memcpy(&w, p, 8);
  return w;
}
inline uint32_t load4(const char* p) {
  uint32_t w;
  __builtin_memcpy(&w, p, 4);
  return w;
}
// Position in memory order of the first byte with its high bit set, in a
// word of loaded bytes masked to their high bits (not 0).
inline int first_high(uint64_t w) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_ctzll(w) >> 3;
#else
  return __builtin_clzll(w) >> 3;
#endif
}
inline int first_high(uint32_t w) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_ctz(w) >> 3;
#else
  return __builtin_clz(w) >> 3;
#endif
}

// utf8_count of len bytes (not bytes_mode) that start with a non-ASCII byte.
int count_mixed(const char* s, int len) {
  const char* end = s + len;
  int count = 0;
  while (s < end) {
    // ASCII runs: 32, then 8 bytes at a time; each byte is one character.
    while (end - s >= 32) {
      uint64_t w[4];
      __builtin_memcpy(w, s, 32);
      if ((w[0] | w[1] | w[2] | w[3]) & HIGH8) break;
      s += 32;
      count += 32;
    }
    while (end - s >= 8) {
      if (load8(s) & HIGH8) break;
      s += 8;
      count += 8;
    }
    if (s == end) break;
    if ((unsigned char)*s < 0x80) {
      ++s;
    } else {
      int32_t cp;
      int r = utf8_read_char(&cp, s, (int)(end - s));
      s += r > 0 ? r : 1;
    }
    ++count;
  }
  return count;
}

// utf8_advance (not bytes_mode) over len bytes that start with a non-ASCII
// byte, for n > 0 characters.
int advance_mixed(const char* s, int len, int n) {
  const char* p = s;
  const char* end = s + len;
  while (n > 0 && p < end) {
    while (n >= 8 && end - p >= 8) {
      if (load8(p) & HIGH8) break;
      p += 8;
      n -= 8;
    }
    if (n == 0 || p == end) break;
    if ((unsigned char)*p < 0x80) {
      ++p;
    } else {
      int32_t cp;
      int r = utf8_read_char(&cp, p, (int)(end - p));
      p += r > 0 ? r : 1;
    }
    --n;
  }
  return (int)(p - s);
}

}  // namespace

int utf8_ascii_prefix(const char* s, int len) {
  if (len >= 8) {
    int i = 0;
    while (len - i >= 32) {
      uint64_t w[4];
      __builtin_memcpy(w, s + i, 32);
      if ((w[0] | w[1] | w[2] | w[3]) & HIGH8) break;
      i += 32;
    }
    for (; len - i >= 8; i += 8) {
      uint64_t w = load8(s + i) & HIGH8;
      if (w) return i + first_high(w);
    }
    if (i == len) return len;
    // The last 8 bytes overlap some already known to be ASCII.
    uint64_t w = load8(s + len - 8) & HIGH8;
    return w ? len - 8 + first_high(w) : len;
  }
  if (len >= 4) {
    uint32_t a = load4(s) & HIGH4;
    if (a) return first_high(a);
    uint32_t b = load4(s + len - 4) & HIGH4;
    return b ? len - 4 + first_high(b) : len;
  }
  for (int i = 0; i < len; ++i)
    if ((unsigned char)s[i] >= 0x80) return i;
  return len;
}

int utf8_count(const char* s, int len) {
  if (bytes_mode) return len;
  int ascii = utf8_ascii_prefix(s, len);
  if (ascii == len) return len;
  return ascii + count_mixed(s + ascii, len - ascii);
}

int utf8_advance(const char* s, int len, int n) {
  if (bytes_mode) return n;
  int limit = n < len ? n : len;
  if (limit <= 0) return 0;
  // Within the ASCII prefix a character is a byte.
  int ascii = utf8_ascii_prefix(s, limit);
  if (ascii == limit) return limit;
  return ascii + advance_mixed(s + ascii, len - ascii, n - ascii);
}
