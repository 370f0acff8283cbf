// Regular expressions over the platform's POSIX ERE: compile, match, search,
// with a required-literal prefilter and a cache of dynamic regexes.
#pragma once

#include <cstdint>
#include <regex.h>

#include "runtime/regex_dfa.h"
#include "values/cell.h"

// A compiled pattern with what is known about its matches. re is the first
// member, so a regex_t* that came from regex_new or regex_from_cell points
// at a compiled_regex. Invariant: every match of re contains literal (when
// not null); when pure_literal is set, re matches exactly the occurrences of
// literal, so searching for it gives the same offsets as regexec.
// For a pattern whose top level is an alternation, every branch with a
// required literal of its own gives one entry of alt_literal: then every
// match contains at least one of them (alt_count 0 when some branch has
// none). pattern is the program's text after regex_translate: re, the
// literals and dfa all come from it. dfa, when not null, gives the same
// answers as re for every text (the pattern lies in its subset) and is
// used in place of it. It is built at the second search, since a regex
// searched once costs less through re alone: searched tells whether the
// first search is done, dfa_tried whether the build was attempted.
// max_len bounds the length of every match (regex_longest_match), or is -1.
constexpr int REGEX_MAX_ALTS = 8;
struct compiled_regex {
  regex_t re;
  char* literal;
  int32_t literal_len;
  bool pure_literal;
  int32_t max_len;
  int32_t alt_count;
  char* alt_literal[REGEX_MAX_ALTS];
  int32_t alt_len[REGEX_MAX_ALTS];
  char* pattern;
  regex_dfa* dfa;
  bool dfa_tried;
  bool searched;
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
// The regex for a cell: a regex constant's own, or the cell's text (after
// to_str and regex-mode escape processing) compiled once and kept in a small
// cache keyed by the text. The result stays valid until the next call.
compiled_regex* regex_from_cell(cell* c);
// Drops the dynamic-regex cache (end of the run).
void regex_cache_free();
// Whether text (NUL-terminated) contains a match; fatal on a regexec error.
bool regex_matches(const compiled_regex* cr, const char* text);
// 0 when the subject (converted with to_str) matches, 1 when it does not.
int regex_match_cell(cell* subject, cell* re_cell);
// Leftmost-longest match in a NUL-terminated text: 0 with byte offsets, or 1.
int regex_search(const regex_t* re, const char* text, int* start, int* end, int eflags);
int regex_search_compiled(const compiled_regex* cr, const char* text, int* start, int* end,
                          int eflags);
// The same over the first len bytes of text (NUL bytes are text there): no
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
// As regex_search, but only matches at least one byte long count.
int regex_search_nonempty(const regex_t* re, const char* text, int* start, int* end, int eflags);
// regexec over exactly [start, start + len) with REG_STARTEND; m may be null.
int regex_search_range(const regex_t* re, const char* start, int len, size_t nmatch,
                       regmatch_t* m, int eflags);
