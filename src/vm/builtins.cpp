// The builtins' handlers that do their own work: math, rand/srand, bit
// operations, length, case mapping, index and substr.
#include "vm/builtins.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "base/utf8.h"
#include "runtime/field_modes.h"
#include "values/assoc.h"
#include "values/case_map.h"
#include "values/convert.h"

rng_state_t rng_state = {123456789u, 234567891u, 345678912u, 456789123u, 0u};
double srand_value = 0;

uint32_t rng_next() {
  rng_state_t& r = rng_state;
  r.x ^= r.x << 5;
  r.x ^= r.x >> 7;
  r.x ^= r.x << 22;
  uint32_t t = r.y + r.z + r.carry;
  r.y = r.z;
  r.carry = t >> 31;
  r.z = t & 0x7FFFFFFFu;
  r.c += 1411392427u;
  return r.c + r.x + r.z;
}

void rng_seed(uint32_t s) {
  if (s == 0) s = 1;
  rng_state = {s * 123456789u, s * 234567891u, s * 345678912u, s * 456789123u, 0u};
  if (s > 1)
    for (int i = 0; i < 10000; ++i) rng_next();
}

double srand_seed(double seed) {
  double prev = srand_value;
  srand_value = seed;
  rng_seed((uint32_t)(uint64_t)double_to_int64(seed));
  return prev;
}

void bi_rand(cell* args, int32_t) {
  uint32_t a = rng_next() >> 6;
  uint32_t b = rng_next() >> 5;
  args[0] = cell_number(((double)a * 134217728.0 + (double)b) / 9007199254740992.0);
}

void bi_srand(cell* args, int32_t argc) {
  if (argc == 1) {
    double seed = to_num(&args[0]);
    args[0].num = srand_seed(seed);
  } else {
    double prev = srand_seed((double)std::time(nullptr));
    args[0] = cell_number(std::trunc(prev));
  }
}

void bi_cos(cell* args, int32_t) { args[0].num = std::cos(to_num(&args[0])); }
void bi_sin(cell* args, int32_t) { args[0].num = std::sin(to_num(&args[0])); }
void bi_exp(cell* args, int32_t) { args[0].num = std::exp(to_num(&args[0])); }
void bi_log(cell* args, int32_t) { args[0].num = std::log(to_num(&args[0])); }
void bi_sqrt(cell* args, int32_t) { args[0].num = std::sqrt(to_num(&args[0])); }
void bi_int(cell* args, int32_t) { args[0].num = std::trunc(to_num(&args[0])); }

void bi_atan2(cell* args, int32_t) {
  double y = to_num(&args[0]);
  double x = to_num(&args[1]);
  args[0].num = std::atan2(y, x);
}

namespace {

// Operands are truncated toward zero to 64 bits (defined for NaN and huge
// values) and their low 32 bits are used.
uint32_t bit_operand(cell* c) { return (uint32_t)(uint64_t)double_to_int64(to_num(c)); }

// Folds the operands from the last to the first: r = op(a, r).
template <typename Op>
void fold_bits(cell* args, int argc, Op op) {
  uint32_t r = bit_operand(&args[argc - 1]);
  for (int i = argc - 2; i >= 0; --i) r = op(bit_operand(&args[i]), r);
  cell_set_num(&args[0], (double)(int32_t)r);
}

}  // namespace

void bi_and(cell* args, int32_t argc) {
  fold_bits(args, argc, [](uint32_t a, uint32_t r) { return r & a; });
}
void bi_or(cell* args, int32_t argc) {
  fold_bits(args, argc, [](uint32_t a, uint32_t r) { return r | a; });
}
void bi_xor(cell* args, int32_t argc) {
  fold_bits(args, argc, [](uint32_t a, uint32_t r) { return r ^ a; });
}
void bi_lshift(cell* args, int32_t argc) {
  fold_bits(args, argc, [](uint32_t a, uint32_t r) { return a << (r & 31); });
}
void bi_rshift(cell* args, int32_t argc) {
  fold_bits(args, argc, [](uint32_t a, uint32_t r) { return a >> (r & 31); });
}

void bi_compl(cell* args, int32_t) {
  cell_set_num(&args[0], (double)(int32_t)~bit_operand(&args[0]));
}

namespace {

inline int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The value of the digits of base at p (none gives 0), accumulated in
// floating point as a long text of digits needs.
double digits_value(const char* p, int base) {
  double v = 0;
  for (; digit_value(*p) < base; ++p) v = v * base + digit_value(*p);
  return v;
}

double text_to_number_with_base(const char* p) {
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return digits_value(p + 2, 16);
  if (p[0] == '0') {
    const char* q = p;
    while (*q >= '0' && *q <= '7') ++q;
    if (!(*q == '8' || *q == '9' || *q == '.' || *q == 'e' || *q == 'E')) return digits_value(p, 8);
  }
  // A decimal number; after blanks or a sign, 0x starts no hexadecimal.
  const char* q = p;
  while (is_c_space((unsigned char)*q)) ++q;
  if (*q == '+' || *q == '-') ++q;
  if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0;
  return text_number(p);
}

}  // namespace

void bi_strtonum(cell* args, int32_t) {
  cell* c = &args[0];
  scalar_check(c);
  strnum_resolve(c);
  double v = (c->flags & CELL_NUM) ? c->num
             : (c->flags & CELL_STR) ? text_to_number_with_base(rcstr_text(c->str))
                                     : 0;
  cell_set_num(c, v);
}

double bi_length_slow(cell* c) {
  array_check(c);
  if (c->flags & CELL_ARRAY) return assoc_length(c->map);
  to_str(c);
  return rcstr_chars(c->str);
}

namespace {

// Makes room in out (whose reserved length is *cap) for need bytes: twice
// the room, up to the longest string; a result longer than that ends the
// run with "string too long".
rcstr* case_room(rcstr* out, int32_t* cap, int64_t need) {
  rcstr_check_len(need);
  int64_t grown = 2 * (int64_t)*cap;
  if (grown > RCSTR_MAX_LEN) grown = RCSTR_MAX_LEN;
  if (grown < need) grown = need;
  *cap = (int32_t)grown;
  return rcstr_write(out, *cap, nullptr, 0);
}

constexpr uint64_t EVERY_BYTE = 0x0101010101010101u;

// Eight ASCII bytes (no high bit set) with bit 5, the case bit, flipped in
// each byte from lo to hi: adding 0x80 - lo sets a byte's high bit when it
// is at least lo, adding 0x7f - hi when it is above hi, and no byte carries
// into the next.
inline uint64_t flip_case8(uint64_t v, unsigned lo, unsigned hi) {
  uint64_t in =
      (v + EVERY_BYTE * (0x80 - lo)) & ~(v + EVERY_BYTE * (0x7f - hi)) & EVERY_BYTE * 0x80;
  return v ^ (in >> 2);
}

constexpr uint64_t HIGH_BITS = EVERY_BYTE * 0x80;

// Bit 7 of each byte: set where the byte of w is not ASCII or is a letter
// from lo to lo + 25 (the same sums as flip_case8, on the low seven bits
// so that non-ASCII bytes carry nothing either).
inline uint64_t case_changes(uint64_t w, unsigned lo) {
  uint64_t low7 = w & ~HIGH_BITS;
  return (((low7 + EVERY_BYTE * (0x80 - lo)) & ~(low7 + EVERY_BYTE * (0x7f - (lo + 25)))) | w) &
         HIGH_BITS;
}

inline uint64_t load_word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

inline uint64_t load_half(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The text of s mapped character by character through the Unicode tables
// (lo is 'A' for tolower, 'a' for toupper). The result is built in a block reserved
// for the input length plus 4 bytes (the length most texts keep) and grown
// when a character's encoding does not fit; its length is set at the end.
__attribute__((noinline)) void case_map_text(unsigned lo, cell* s) {
  bool lower = lo == 'A';
  const char* p = rcstr_text(s->str);
  int32_t len = rcstr_len(s->str);
  int32_t cap = len < RCSTR_MAX_LEN - 4 ? len + 4 : RCSTR_MAX_LEN;
  rcstr* out = rcstr_write(nullptr, cap, nullptr, 0);
  int32_t w = 0;
  for (int32_t i = 0; i < len;) {
    unsigned char b = (unsigned char)p[i];
    if (b < 0x80) {
      // ASCII letters map as the tables say, without the search, and eight
      // at a time while the text stays ASCII (__builtin_memcpy is one move
      // even in an unoptimised build).
      if (len - i >= 8 && cap - w >= 8) {
        uint64_t v;
        __builtin_memcpy(&v, p + i, 8);
        if (!(v & EVERY_BYTE * 0x80)) {
          v = flip_case8(v, lo, lo + 25);
          __builtin_memcpy(out->bytes + w, &v, 8);
          i += 8;
          w += 8;
          continue;
        }
      }
      if (lower && b >= 'A' && b <= 'Z') b = (unsigned char)(b + 32);
      if (!lower && b >= 'a' && b <= 'z') b = (unsigned char)(b - 32);
      if (w == cap) out = case_room(out, &cap, (int64_t)w + 1);
      out->bytes[w++] = (char)b;
      ++i;
      continue;
    }
    char enc[4];
    int32_t cp;
    int r = utf8_read_char(&cp, p + i, len - i);
    int k;
    if (r <= 0) {
      enc[0] = p[i];
      k = r = 1;
    } else {
      k = utf8_encode(enc, (uint32_t)(lower ? unicode_tolower(cp) : unicode_toupper(cp)));
    }
    if (cap - w < k) out = case_room(out, &cap, (int64_t)w + k);
    std::memcpy(out->bytes + w, enc, (size_t)k);
    w += k;
    i += r;
  }
  out->len = w;
  out->bytes[w] = 0;
  rcstr_release(&s->str);
  s->str = out;
}

// ASCII text keeps its length: one copy with the letters from lo to
// lo + 25 flipped.
__attribute__((noinline)) void case_map_ascii(unsigned lo, cell* s) {
  rcstr* out = rcstr_new(rcstr_text(s->str), rcstr_len(s->str));
  int32_t k = 0;
  for (; k + 8 <= out->len; k += 8) {
    uint64_t v = flip_case8(load_word(out->bytes + k), lo, lo + 25);
    std::memcpy(out->bytes + k, &v, 8);
  }
  for (; k < out->len; ++k)
    if ((unsigned char)out->bytes[k] - lo < 26u) out->bytes[k] = (char)(out->bytes[k] ^ 0x20);
  rcstr_release(&s->str);
  s->str = out;
}

// tolower (lo 'A') or toupper (lo 'a') of s. Text that maps to itself (all
// ASCII, no letter of the other case) keeps its block; that is seen eight
// bytes at a time, the last word overlapping the one before.
void map_case(unsigned lo, cell* s) {
  to_str(s);
  const char* p = rcstr_text(s->str);
  int32_t len = rcstr_len(s->str);
  uint64_t changes = 0;
  uint64_t bytes = 0;
  if (len >= 8) {
    int32_t i = 0;
    for (; i + 8 <= len; i += 8) {
      uint64_t w = load_word(p + i);
      changes |= case_changes(w, lo);
      bytes |= w;
    }
    if (i < len) {
      uint64_t w = load_word(p + len - 8);
      changes |= case_changes(w, lo);
      bytes |= w;
    }
  } else if (len >= 4) {
    uint64_t w = load_half(p) | load_half(p + len - 4) << 32;
    changes = case_changes(w, lo);
    bytes = w;
  } else {
    for (int32_t i = 0; i < len; ++i) {
      uint64_t w = (unsigned char)p[i];
      changes |= case_changes(w, lo);
      bytes |= w;
    }
  }
  if (!changes) return;
  if (bytes & HIGH_BITS) {
    case_map_text(lo, s);
  } else {
    case_map_ascii(lo, s);
  }
}

}  // namespace

void bi_tolower(cell* args, int32_t) { map_case('A', &args[0]); }
void bi_toupper(cell* args, int32_t) { map_case('a', &args[0]); }

void bi_patsplit(cell* args, int32_t argc) {
  double n = builtin_patsplit(&args[0], &args[1], argc > 2 ? &args[2] : nullptr,
                              argc > 3 ? &args[3] : nullptr);
  cell_set_num(&args[0], n);
}

void bi_index_slow(cell* args) {
  to_str(&args[0]);
  to_str(&args[1]);
  const char* s = rcstr_text(args[0].str);
  const char* hit;
  if (ignore_case_on()) {
    int32_t at = find_text_fold(s, rcstr_len(args[0].str), rcstr_text(args[1].str), rcstr_len(args[1].str));
    hit = at >= 0 ? s + at : nullptr;
  } else {
    hit = bi_find(s, rcstr_len(args[0].str), rcstr_text(args[1].str), rcstr_len(args[1].str));
  }
  double r = hit ? 1 + rcstr_chars_before(args[0].str, (int32_t)(hit - s)) : 0;
  cell_release(&args[0]);
  args[0].flags = CELL_NUM;
  args[0].num = r;
  args[0].ptr = nullptr;
}

namespace {

// Whether every character of text is one byte, for substr. The answer
// "yes" is kept in the block (rcstr_one_byte). For "no" a loop of substr
// calls over one long text that is not all ASCII would scan it again on
// every call, so the address and length of the last such text are
// remembered, the address as a number that is never followed: a long text
// that matches both takes the walk by characters without the scan. The walk
// is right for every text, so a block freed, reused or rewritten since
// costs only time. Short texts are always scanned: it costs little, and the
// small blocks are reused at once.
bool substr_one_byte(rcstr* text) {
  static uintptr_t not_ascii_at = 0;
  static int32_t not_ascii_len = 0;
  if (!text || text->ascii || bytes_mode) return true;
  uintptr_t at = reinterpret_cast<uintptr_t>(text);
  bool is_long = text->len > 64;
  if (is_long && at == not_ascii_at && text->len == not_ascii_len) return false;
  if (rcstr_find_ascii(text)) return true;
  if (is_long) {
    not_ascii_at = at;
    not_ascii_len = text->len;
  }
  return false;
}

}  // namespace

// Positions and lengths are truncated toward zero; NaN counts as 0 and
// infinities as the ends of the range, so every argument is defined.
void bi_substr_slow(cell* args, int argc) {
  to_str(&args[0]);
  rcstr* str = args[0].str;
  const char* s = rcstr_text(str);
  int32_t blen = rcstr_len(str);
  // Start index k (characters before position 1 do not count) and length,
  // found by walking characters from the start; no walk goes past the end,
  // so the text's full character count is never needed. A text has no more
  // characters than bytes, which bounds both numbers.
  int64_t t = double_to_int64(to_num(&args[1]));
  t = t == INT64_MIN ? INT64_MIN : t - 1;
  int64_t k = t < 0 ? 0 : t > blen ? blen : t;
  int64_t count = blen;
  if (argc == 3) {
    int64_t u = double_to_int64(to_num(&args[2]));
    count = u < 0 ? 0 : u > blen ? blen : u;
  }
  int32_t from, to;
  if (substr_one_byte(str)) {
    from = (int32_t)k;
    to = from + (int32_t)(count < blen - from ? count : blen - from);
  } else {
    from = utf8_advance(s, blen, (int)k);
    int32_t rest = blen - from;
    int32_t take = utf8_advance(s + from, rest, (int)(count < rest ? count : rest));
    to = from + (take < rest ? take : rest);
  }
  if (from == 0 && to == blen) return;
  rcstr* piece;
  if (to - from == 1) {
    piece = rcstr_byte((unsigned char)s[from]);
  } else {
    piece = rcstr_new(s + from, to - from);
    // A piece of an ASCII text is ASCII.
    piece->ascii = str->ascii;
  }
  rcstr_release(&args[0].str);
  args[0].str = piece;
}
