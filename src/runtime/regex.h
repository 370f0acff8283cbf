// Regular expressions over the platform's POSIX ERE: compile, match, search,
// with a required-literal prefilter and a cache of dynamic regexes.
#pragma once

#include <cstdint>
#include <locale.h>
#include <regex.h>

#include "runtime/regex_dfa.h"
#include "runtime/regex_scan.h"
#include "values/case_fold.h"
#include "values/cell.h"

// A compiled pattern with what is known about its matches. platform, the
// platform's compiled regex (re below), is the first member, so a regex_t*
// that came from regex_new or regex_from_cell points at a
// compiled_regex. It is compiled when first needed, with compile_flags and
// under wide, for a pattern that regex_surely_valid accepts: the literal
// searches and the DFA never need it, and a program that never runs most
// of its regexes does not pay for them; platform_ready tells whether it
// is. Code reads it through regex_platform, never as the member.
// Invariant: every match of re contains literal (when
// not null; literal_search finds it); when pure_literal is set, re
// matches exactly the occurrences of literal, so searching for it gives the
// same offsets as regexec. For a pattern whose top level is an alternation,
// every branch with a required literal of its own gives one entry of
// alt_literal (found by alt_search): then every match contains at least
// one of them (alt_count 0 when some branch has none). A pattern of one
// branch holding a group of literal alternatives between literal runs may
// instead give alt_literal the texts through the group, prefix Ai suffix,
// when the shortest of them is longer than its literal (which it then
// leaves null). pattern is the
// program's text after regex_translate: re, the literals and dfa all come
// from it. dfa, when not null, gives the same answers as re for every text
// (the pattern lies in its subset) and is used in place of it. It is built
// at the second search, since a regex searched once costs less through re
// alone: searched tells whether the first search is done, dfa_tried
// whether the build was attempted. separator_set is learned at the first
// search for a separator (separator_tried): when the pattern is one atom
// that matches one byte (a bracket expression, an escaped or plain byte),
// alone or followed by +, it holds the bytes the atom matches, and
// separator_run tells whether the + is there; null otherwise. The filter
// counts say how often the literals were present in the texts searched:
// filter_hits of the last filter_tries (a window restarts every
// REGEX_FILTER_WINDOW); while filter_pause is above 0, the next that many
// searches go without the literal filter. word_ops tells that the pattern
// holds a word operator (regex_word_pattern): the DFA never takes it, and
// a search after the start reads the character before its text. wide,
// when not null, is the UTF-8 locale such a pattern was compiled under
// (not under -b), and the one every regexec of it runs under. max_len bounds the length of
// every match (regex_longest_match), or is -1. folded is the regex that
// matches with case ignored (IGNORECASE), made at its first use and owned
// by this one; a regex with no letters, and a folded one, is its own. When
// folding added groups of its own, group_map[k] is the platform's number of
// the pattern's group k, 1..own_groups; null otherwise.
constexpr int32_t REGEX_FILTER_WINDOW = 64;
constexpr int REGEX_MAX_ALTS = 8;
struct compiled_regex {
  regex_t platform;
  char* literal;
  int32_t literal_len;
  bool pure_literal;
  literal_scan literal_search;
  int32_t max_len;
  int32_t alt_count;
  char* alt_literal[REGEX_MAX_ALTS];
  literal_scan alt_search[REGEX_MAX_ALTS];
  char* pattern;
  regex_dfa* dfa;
  bool dfa_tried;
  bool searched;
  bool separator_tried;
  bool separator_run;
  byte_scan* separator_set;
  int32_t filter_tries;
  int32_t filter_hits;
  int32_t filter_pause;
  compiled_regex* folded;
  int32_t* group_map;
  int32_t own_groups;
  bool word_ops;
  locale_t wide;
  int compile_flags;
  bool platform_ready;
};

// cr's platform regex, compiled now when it is not yet.
// The regex is only logically const: the compile is a cache.
void regex_platform_compile(compiled_regex* cr);
inline regex_t* regex_platform(const compiled_regex* cr) {
  compiled_regex* w = const_cast<compiled_regex*>(cr);
  if (!w->platform_ready) regex_platform_compile(w);
  return &w->platform;
}

// A search with REG_NOTBOL may read the bytes before its text: at least
// one, and as many as regex_notbol(offset) says, up to four (the start of
// the character before it). The count rides in these bits of eflags.
constexpr int REGEX_BEFORE_SHIFT = 16;
constexpr int REGEX_BEFORE_MASK = 7 << REGEX_BEFORE_SHIFT;
// The same for an offset known to be above 0.
inline int regex_notbol_after(int32_t offset) {
  return REG_NOTBOL | ((offset < 4 ? offset : 4) << REGEX_BEFORE_SHIFT);
}
inline int regex_notbol(int32_t offset) {
  return offset <= 0 ? 0 : regex_notbol_after(offset);
}
// Whether a translated pattern holds a word operator (\b \B \< \> \w
// \W) outside brackets.
bool regex_word_pattern(const char* pattern);
// regexec over exactly the len bytes of text with REG_STARTEND, for cr as
// it was compiled (a wide one under the UTF-8 locale), the character before
// text read as above when eflags holds REG_NOTBOL; m has nmatch >= 1
// elements. Returns regexec's answer.
int regex_exec(const compiled_regex* cr, const char* text, int64_t len, size_t nmatch, regmatch_t* m,
               int eflags);

// The regex to match with: cr, or while IGNORECASE is on its folded form.
// Every search and match below takes this step itself; a separator is
// folded when it is chosen.
const compiled_regex* regex_folded(const compiled_regex* cr);
inline bool regex_case_on() { return ignore_case_on(); }
inline const compiled_regex* regex_case(const compiled_regex* cr) {
  if (__builtin_expect(ignore_case_live, 0) && ignore_case_value()) return regex_folded(cr);
  return cr;
}

// Compiles text (after regex_translate; an empty text as "()") with flags,
// which always include REG_EXTENDED; failure is fatal "bad regex '%s': %s"
// with text as given.
void regex_compile(regex_t* re, const char* text, int flags);
// The byte after the bracket expression that starts at p ('['), read as
// the platform reads it (a backslash is a member), or null when it does
// not end.
const char* regex_skip_bracket(const char* p);
// A new compiled_regex for text (regex constants and the dynamic cache).
compiled_regex* regex_new(const char* text);
void regex_delete(compiled_regex* cr);
// The regex for a cell: a regex constant's own, a typed regex value's, or
// the cell's text (after
// to_str and regex-mode escape processing) compiled once and kept in a small
// cache keyed by the text. The result stays valid until the next call.
compiled_regex* regex_from_cell(cell* c);
// Typed regex values (@/re/, values/cell.h): the string constant's block
// text, which every copy of the value shares, and its regex, compiled
// when the constant is made and kept to the end of the run. A cell
// marked CELL_TYPED_REGEX is that regex wherever a regex is read.
void regex_typed_add(const rcstr* text, compiled_regex* cr);
// The regex of a typed regex value's block, or null.
compiled_regex* regex_typed_find(const rcstr* text);
// Drops the dynamic-regex cache and the typed regexes (end of the run).
void regex_cache_free();
// Whether the len bytes of text, NUL bytes among them (a string block's
// text and length), contain a match; fatal on a regexec error.
bool regex_matches_n(const compiled_regex* cr, const char* text, size_t len);
// 0 when the subject (converted with to_str) matches, 1 when it does not.
int regex_match_cell(cell* subject, cell* re_cell);
// The leftmost-longest match in the first len bytes of text (NUL bytes are
// text there): 0 with byte offsets, or 1. eflags is 0 or REG_NOTBOL. No
// scan for the end, so a loop of searches along one long text stays linear.
int regex_search_compiled_n(const compiled_regex* cr, const char* text, int32_t len, int* start,
                            int* end, int eflags);
// The same search with the offsets of the parenthesised groups: m[0] is the
// whole match, m[1..nmatch-1] the groups (rm_so -1 for a group that took no
// part). The offsets always come from regexec's submatch answer; the
// literal prefilter only rules texts out, and the DFA, which finds the
// whole match alone, is not asked.
int regex_search_groups(const compiled_regex* cr, const char* text, int32_t len, size_t nmatch,
                        regmatch_t* m, int eflags);
// The first match at least one byte long in [p, end), where a field
// separator is (empty matches never separate): true with its bounds in *ms
// and *me. notbol tells that p is not the start of the text. A separator
// of a known byte set is found inline; fuzz builds take the slow path
// always, which checks the scan against a search.
bool regex_find_separator_slow(const compiled_regex* cr, const char* p, const char* end,
                               bool notbol, const char** ms, const char** me);
// The separator of cr's byte set in [p, end): one member byte, or the run
// of them when the pattern repeats.
inline bool regex_find_set_separator(const compiled_regex* cr, const byte_scan* set, const char* p,
                                     const char* end, const char** ms, const char** me) {
  const char* q = byte_scan_find(set, p, end);
  if (q == end) return false;
  *ms = q++;
  if (cr->separator_run)
    while (q < end && set->member[(unsigned char)*q]) ++q;
  *me = q;
  return true;
}
inline bool regex_find_separator(const compiled_regex* cr, const char* p, const char* end,
                                 bool notbol, const char** ms, const char** me) {
#ifndef AWK_FUZZ
  if (const byte_scan* set = cr->separator_set) return regex_find_set_separator(cr, set, p, end, ms, me);
#endif
  return regex_find_separator_slow(cr, p, end, notbol, ms, me);
}
// What the searches along a text that grows at its end (a stream's buffer
// cut by a regex RS) have learnt, for regex_search_grown. Zeroed when the
// text starts over. Invariant: no match of the text, or of any text it may
// grow into, starts before from.
struct regex_resume {
  int32_t from;
  dfa_scan_point scan;  // where the DFA's scan stopped, when it was used
};
// The leftmost-longest match in the len bytes of text, as
// regex_search_compiled_n with no flags gives it, where text holds, unchanged,
// the bytes of the earlier searches made with r and perhaps more after them.
// A search starts where the last one stopped: where the DFA's scan stopped,
// or, without the DFA, at the end of the last text less the longest match
// the regex can need; so the searches of a text that grows by pieces cost
// time linear in its length. Updates r.
int regex_search_grown(const compiled_regex* cr, const char* text, int32_t len, regex_resume* r,
                       int* start, int* end);
// The longest match an ERE text (as handed to regcomp) can have, in bytes
// (one byte is one character there), or -1 when its matches are unbounded
// or the text is not understood.
int32_t regex_longest_match(const char* text);
// regexec over exactly [start, start + len) with REG_STARTEND; m may be null.
int regex_search_range(const regex_t* re, const char* start, int len, size_t nmatch,
                       regmatch_t* m, int eflags);
