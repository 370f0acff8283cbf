// The lexer's word table: every keyword and builtin found by its text
// through a perfect hash that the compiler builds from the code list.
#include <cstring>

#include "compiler/lexer.h"
#include "vm/codes.h"

namespace {

struct word {
  const char* text;
  int32_t len;
  int32_t code;
};

constexpr int32_t text_length(const char* t) {
  int32_t n = 0;
  while (t[n]) ++n;
  return n;
}

constexpr word words[] = {
#define AWK_KEYWORD_WORD(name, text, ...) {text, text_length(text), name},
    AWK_KEYWORDS(AWK_KEYWORD_WORD, AWK_KEYWORD_WORD) AWK_BUILTINS(AWK_KEYWORD_WORD)
#undef AWK_KEYWORD_WORD
};
constexpr int32_t WORD_COUNT = sizeof words / sizeof words[0];

constexpr int32_t shortest_word() {
  int32_t n = words[0].len;
  for (const word& w : words) n = w.len < n ? w.len : n;
  return n;
}
constexpr int32_t longest_word() {
  int32_t n = 0;
  for (const word& w : words) n = w.len > n ? w.len : n;
  return n;
}
constexpr int32_t MIN_WORD = shortest_word();
constexpr int32_t MAX_WORD = longest_word();
static_assert(MIN_WORD >= 2, "the hash reads two characters of every word");

// What the hash sees of a text of len characters (MIN_WORD <= len): its
// length and its first, second, middle and last characters.
constexpr uint64_t word_key(const char* s, int32_t len) {
  return (uint64_t)len | (uint64_t)(unsigned char)s[0] << 8 | (uint64_t)(unsigned char)s[1] << 16 |
         (uint64_t)(unsigned char)s[len / 2] << 24 | (uint64_t)(unsigned char)s[len - 1] << 32;
}

constexpr int SLOT_BITS = 9;
constexpr int32_t SLOTS = 1 << SLOT_BITS;
static_assert(WORD_COUNT < SLOTS / 4, "the slots stay sparse enough for a seed to exist");

constexpr uint32_t slot_of(uint64_t key, uint64_t seed) {
  return (uint32_t)((key * seed) >> (64 - SLOT_BITS));
}

// The first multiplier under which no two words share a slot.
constexpr uint64_t find_seed() {
  for (uint64_t k = 1; k < 20000; ++k) {
    uint64_t seed = (k * 0x9E3779B97F4A7C15ull) | 1;
    bool used[SLOTS] = {};
    bool clash = false;
    for (const word& w : words) {
      uint32_t s = slot_of(word_key(w.text, w.len), seed);
      if (used[s]) {
        clash = true;
        break;
      }
      used[s] = true;
    }
    if (!clash) return seed;
  }
  return 0;
}
constexpr uint64_t SEED = find_seed();
static_assert(SEED != 0,
              "no multiplier separates the words: two of them look alike to word_key, "
              "which then needs another character");

// Slot -> 1 + index into words, 0 for an empty slot.
struct slot_table {
  uint8_t index[SLOTS];
  constexpr slot_table() : index() {
    for (int32_t i = 0; i < WORD_COUNT; ++i)
      index[slot_of(word_key(words[i].text, words[i].len), SEED)] = (uint8_t)(i + 1);
  }
};
static_assert(WORD_COUNT < 255, "word indexes fit a byte");
constexpr slot_table slots;

}  // namespace

int32_t lookup_word(const char* text, int32_t len) {
  if (len < MIN_WORD || len > MAX_WORD) return 0;
  uint8_t i = slots.index[slot_of(word_key(text, len), SEED)];
  if (!i) return 0;
  const word& w = words[i - 1];
  if (w.len != len || std::memcmp(w.text, text, (size_t)len) != 0) return 0;
  return w.code;
}
