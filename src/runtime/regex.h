// Regular expressions over the platform's POSIX ERE: compile, match, search,
// with a required-literal prefilter and a cache of dynamic regexes.
#pragma once

#include <cstdint>
#include <regex.h>

#include "runtime/regex_dfa.h"
#include "runtime/regex_scan.h"
#include "values/cell.h"

// A compiled pattern with what is known about its matches. re is the first
// member, so a regex_t* that came from regex_new or regex_from_cell points
// at a compiled_regex. Invariant: every match of re contains literal (when
// not null; literal_search finds it); when pure_literal is set, re
// matches exactly the occurrences of literal, so searching for it gives the
// same offsets as regexec. For a pattern whose top level is an alternation,
// every branch with a required literal of its own gives one entry of
// alt_literal (found by alt_search): then every match contains at least
// one of them (alt_count 0 when some branch has none). pattern is the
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
// searches go without the literal filter. max_len bounds the length of
// every match (regex_longest_match), or is -1.
constexpr int32_t REGEX_FILTER_WINDOW = 64;
constexpr int REGEX_MAX_ALTS = 8;
struct compiled_regex {
  regex_t re;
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
};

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
