// A lazily built DFA for a subset of POSIX EREs, giving the same matches
// as the platform's regexec in the C locale (one byte is one character).
#pragma once

#include <cstdint>

#include "runtime/regex_scan.h"

// Thompson NFA node kinds. CHAR consumes one byte of its byte set and goes
// to out; SPLIT goes to out and to alt; EMPTY goes to out; BOL passes only
// at offset 0 of a text searched without REG_NOTBOL; EOL passes only at the
// end of the text; MATCH ends a match.
enum : uint8_t { NFA_CHAR, NFA_SPLIT, NFA_EMPTY, NFA_BOL, NFA_EOL, NFA_MATCH };

struct nfa_node {
  uint8_t kind;
  int32_t set;  // CHAR: index into regex_dfa::sets
  int32_t out;  // every kind but MATCH
  int32_t alt;  // SPLIT only
};

// 256-bit membership of the bytes 0..255.
struct byte_set {
  uint64_t bits[4];
};

// A growable array from xrealloc: len elements in use, room for cap.
template <typename T>
struct dfa_array {
  T* at;
  int32_t len;
  int32_t cap;
};

// State flags.
constexpr uint8_t DFA_ACCEPT_NOW = 1;  // the set holds MATCH: a match ends here
constexpr uint8_t DFA_ACCEPT_END = 2;  // MATCH is reached through EOL: a match ends here at the end
constexpr uint8_t DFA_DEAD = 4;        // the set is empty: no match ends here or later
constexpr uint8_t DFA_AT_BOL = 8;      // the state of offset 0 where BOL passes (part of its key)

// A transition entry: DFA_UNKNOWN until computed; then the row offset
// (state << row_shift) of the target for a target with no flag set, or
// -2 - that offset for a target with DFA_ACCEPT_NOW or DFA_DEAD, so that
// the scan loops leave their fast path only on a negative entry. In the
// unanchored flavour, an edge on which no attempt alive in its source
// survives is DFA_RESET: its target is the later start state, and no match
// starts before the position it leads to.
constexpr int32_t DFA_UNKNOWN = -1;
constexpr int32_t DFA_RESET = INT32_MIN;

// One flavour of the DFA over the shared NFA. A state is the sorted set of
// NFA nodes live at a position (CHAR, EOL and MATCH only: the others are
// passed through when the set is built), plus DFA_AT_BOL, which changes only
// DFA_ACCEPT_END (a BOL after an EOL) and so is kept only on sets with an
// EOL. In the unanchored flavour every step adds the closure of the NFA
// start, so a state covers all the match attempts begun at or before its
// position; in the anchored flavour a state follows one attempt.
// Invariants: states 0 .. count-1 exist; state i has the row
// next[i << row_shift ..] (class_count entries used), flags[i], and the
// nodes pool.at[set_at[i] .. set_at[i + 1]); slots, of slot_count (a power
// of two above twice count) entries, holds state + 1 for every state at the
// probe position of its key, 0 elsewhere. Making a state beyond max_states,
// or a pool beyond its cap, first drops every state (a flush, counted by
// generation), so a state number is valid only within its generation.
struct dfa_table {
  bool unanchored;
  int32_t max_states;
  uint32_t generation;
  int32_t count;
  int32_t state_cap;  // room in next, flags and set_at
  int32_t* next;
  uint8_t* flags;
  int32_t* set_at;
  dfa_array<int32_t> pool;
  int32_t* slots;
  int32_t slot_count;
  // The start state for offset 0 with BOL passing ([1]) and without ([0]),
  // or -1 while not made in this generation. The storage is made with the
  // first start state: next is null until then.
  int32_t start[2];
};

// A compiled pattern: the NFA, the partition of the bytes into classes that
// no byte set tells apart, and the two DFA flavours. start_scan holds the
// bytes that some attempt begun away from offset 0 survives, and
// start_accepts tells whether such an attempt matches the empty string
// there. Together they let a search skip start offsets without running
// the DFA: the unanchored flavour stays in its later start state (the idle
// state) on every byte outside start_scan. short_idle tells that at least
// eight bytes are in start_scan, so idle stretches are expected short.
struct regex_dfa {
  dfa_array<nfa_node> nodes;
  dfa_array<byte_set> sets;
  int32_t start_node;
  uint8_t byte_class[256];
  uint8_t class_byte[256];  // one member of each class
  int32_t class_count;
  int32_t row_shift;  // rows are padded to a power of two: offset >> row_shift is the state
  byte_scan start_scan;
  bool short_idle;
  bool start_accepts;
  dfa_table anchored;
  dfa_table unanchored;
  // Scratch for walks over the NFA: a mark per node (equal to mark_gen
  // when visited in the current walk), the walk's stack, the set built.
  uint32_t* mark;
  uint32_t mark_gen;
  dfa_array<int32_t> stack;
  dfa_array<int32_t> scratch;
};

// Where the scan of a text that grows at its end stopped, so that the
// search of the longer text goes on from there: the first at bytes were
// scanned, ending in state, a state number of the given generation of its
// table. With start -1 it is the unanchored scan, which found no match end;
// otherwise the anchored scan of the leftmost match, which begins at start
// and whose longest end so far is last. at == 0 when there is no scan to go
// on with.
struct dfa_scan_point {
  int32_t at;
  int32_t state;
  uint32_t generation;
  int32_t start;
  int32_t last;
};

// The DFA for an ERE text that regcomp(REG_EXTENDED) accepted, or null
// when the text is outside the supported subset: literal bytes; a backslash
// before one of .[]()*+?{}|^$\/ as that byte; '.'; bracket expressions with
// bytes, ranges and [:class:] names, possibly negated; groups; alternation;
// *, +, ? and intervals {n}, {n,}, {n,m} with bounds up to
// REGEX_DFA_MAX_REPEAT, one per atom; the anchors ^ and $, but not in a
// part repeated by + or an interval of more than one copy, and not where
// a byte set holding a newline is consumed right before ^ or right after $.
// Empty branches and groups, any other escape, [. .] and [= =], quantified
// anchors and an NFA larger than REGEX_DFA_MAX_NODES are outside it.
constexpr int32_t REGEX_DFA_MAX_REPEAT = 255;
constexpr int32_t REGEX_DFA_MAX_NODES = 8192;
regex_dfa* regex_dfa_new(const char* text);
void regex_dfa_delete(regex_dfa* d);
// Whether [text, text + len) holds a match, as regexec with REG_STARTEND
// and REG_NOTBOL when notbol is set. The text may hold any bytes.
bool regex_dfa_matches(regex_dfa* d, const char* text, int32_t len, bool notbol);
// The leftmost-longest match in [text, text + len), as regexec with
// REG_STARTEND (and REG_NOTBOL when notbol is set) reports it: true with
// its offsets in *start and *end, or false when there is none.
bool regex_dfa_search(regex_dfa* d, const char* text, int32_t len, bool notbol, int32_t* start,
                      int32_t* end);
// regex_dfa_search without REG_NOTBOL over a text that only grew since the
// searches made before with the same *viable and *scan (both zero for the
// first): no match starts before *viable, and the scan goes on from *scan.
// Raises *viable to an offset before which no match of this text or any
// longer one starts, and leaves in *scan where this scan stopped when it
// found no match, so that the searches along a text that grows by pieces
// take time linear in its length.
bool regex_dfa_search_grown(regex_dfa* d, const char* text, int32_t len, int32_t* viable,
                            dfa_scan_point* scan, int32_t* start, int32_t* end);
