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

int utf8_count(const char* s, int len) {
  if (len == 0 || bytes_mode) return len;
  const char* end = s + len;
  int count = 0;
  while (s < end) {
    // ASCII runs: 32, then 8 bytes at a time; each byte is one character.
    while (end - s >= 32) {
      uint64_t w[4];
      __builtin_memcpy(w, s, 32);
      if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) break;
      s += 32;
      count += 32;
    }
    while (end - s >= 8) {
      uint64_t w;
      __builtin_memcpy(&w, s, 8);
      if (w & 0x8080808080808080ull) break;
      s += 8;
      count += 8;
    }
    if (s == end) break;
    // ASCII runs dominate real text; skip them without decoding.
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

int utf8_advance(const char* s, int len, int n) {
  if (bytes_mode) return n;
  const char* p = s;
  const char* end = s + len;
  while (n > 0 && p < end) {
    while (n >= 8 && end - p >= 8) {
      uint64_t w;
      __builtin_memcpy(&w, p, 8);
      if (w & 0x8080808080808080ull) break;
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
