// Regular expressions: compiling, the literal prefilter, dynamic regexes
// from cells, searches.
#include "runtime/regex.h"

#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/dynvec.h"
#include "base/mem.h"
#include "base/rcstr.h"
#include "base/utf8.h"
#include "runtime/regex_dfa.h"
#include "runtime/regex_fold.h"
#include "runtime/regex_size.h"
#include "runtime/regex_translate.h"
#include "runtime/regex_valid.h"
#include "values/convert.h"

namespace {

// The locale whose character types make UTF-8 letters word characters,
// or null when the system has none (then word patterns count ASCII only).
locale_t utf8_locale() {
  static bool made = false;
  static locale_t loc = nullptr;
  if (!made) {
    made = true;
    loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    if (!loc) loc = newlocale(LC_CTYPE_MASK, "C.utf8", (locale_t)0);
  }
  return loc;
}

// Compiles pattern, the translation of text, under loc when it is not
// null; a failure names text, as the program wrote it.
void compile_pattern(regex_t* re, const char* pattern, const char* text, int flags,
                     locale_t loc = nullptr) {
  if (*pattern == 0) {
    pattern = text = "()";
    flags |= REG_EXTENDED;
  }
  locale_t old = loc ? uselocale(loc) : nullptr;
  int rc = regex_too_big(pattern) ? REG_ESIZE : regcomp(re, pattern, flags);
  if (loc) uselocale(old);
  if (rc != 0) {
    char msg[256];
    regerror(rc, re, msg, sizeof msg);
    fatal("bad regex '%s': %s", text, msg);
  }
}

}  // namespace

void regex_compile(regex_t* re, const char* text, int flags) {
  char* pattern = regex_translate(text);
  compile_pattern(re, pattern, text, flags);
  xfree(pattern);
}

namespace {

// Skips a bracket expression starting at p ('['); returns the byte after
// it, or the end of the text when it does not end.
const char* skip_bracket(const char* p) {
  const char* end = regex_skip_bracket(p);
  return end ? end : p + std::strlen(p);
}

// Skips a parenthesised group starting at p ('('); returns the byte after it.
const char* skip_group(const char* p) {
  int depth = 0;
  while (*p) {
    if (*p == '\\' && p[1]) {
      p += 2;
      continue;
    }
    if (*p == '[') {
      p = skip_bracket(p);
      continue;
    }
    if (*p == '(') ++depth;
    if (*p == ')' && --depth == 0) return p + 1;
    ++p;
  }
  return p;
}

bool escaped_literal(char c) { return c && std::strchr(".[]()*+?{}|^$\\/", c); }

// Scans one top-level branch of the pattern, from p to the next top-level
// '|' or the end, for the longest run of bytes that every match of the
// branch contains: literal characters not made optional by a following *, ?
// or {. Returns where the scan stopped; *pure tells whether the branch is
// nothing but that literal.
const char* branch_literal(const char* p, char* best, int* best_len, bool* pure) {
  char run[256];
  int run_len = 0;
  *best_len = 0;
  *pure = true;
  auto end_run = [&]() {
    if (run_len > *best_len) {
      std::memcpy(best, run, (size_t)run_len);
      *best_len = run_len;
    }
    run_len = 0;
  };
  while (*p && *p != '|') {
    char c = *p;
    if (c == '\\') {
      if (!escaped_literal(p[1])) {
        *pure = false;
        end_run();
        p += p[1] ? 2 : 1;
        continue;
      }
      c = p[1];
      p += 2;
    } else if (c == '[' || c == '(' || c == '.' || c == '^' || c == '$') {
      *pure = false;
      end_run();
      p = c == '[' ? skip_bracket(p) : c == '(' ? skip_group(p) : p + 1;
      continue;
    } else if (c == '*' || c == '?' || c == '{' || c == '+') {
      *pure = false;
      // The atom before *, ? or {m,n} may be absent; before + it is there.
      if (c != '+' && run_len > 0) --run_len;
      end_run();
      ++p;
      if (c == '{') {
        while (*p && *p != '}') ++p;
        if (*p) ++p;
      }
      continue;
    } else {
      ++p;
    }
    if (run_len == (int)sizeof run) {
      *pure = false;
      end_run();
    }
    run[run_len++] = c;
  }
  end_run();
  return p;
}

char* copy_bytes(const char* bytes, int n) {
  char* out = static_cast<char*>(xmalloc((size_t)n + 1));
  std::memcpy(out, bytes, (size_t)n);
  out[n] = 0;
  return out;
}

// The longest text of a group literal.
constexpr int GROUP_LITERAL_MAX = 64;

inline bool is_repeat(char c) { return c == '*' || c == '?' || c == '{' || c == '+'; }

// The byte after the literal character at p (plain, or escaped as
// branch_literal reads it), with the character in *c; null when p holds no
// literal character.
const char* literal_char(const char* p, char* c) {
  if (*p == '\\') {
    if (!escaped_literal(p[1])) return nullptr;
    *c = p[1];
    return p + 2;
  }
  if (*p == 0 || std::strchr("[]().^$*?{+|", *p)) return nullptr;
  *c = *p;
  return p + 1;
}

// Appends the literal characters at p not made optional by a repetition
// after them to out (up to GROUP_LITERAL_MAX bytes in all); returns where
// they end.
const char* literal_run(const char* p, char* out, int* len) {
  char c;
  for (const char* q; (q = literal_char(p, &c)) && !is_repeat(*q) && *len < GROUP_LITERAL_MAX; p = q)
    out[(*len)++] = c;
  return p;
}

// For a one-branch pattern with a group of literal alternatives between
// literal runs, prefix(A1|...|An)suffix, the texts prefix Ai suffix, one
// of which every match contains: writes the set whose shortest text is the
// longest over the pattern's groups into alts and lens and returns its
// size and, in *shortest, that length; 0 when there is no such group (or
// it has more than REGEX_MAX_ALTS alternatives).
int group_literals(const char* p, char (*alts)[GROUP_LITERAL_MAX], int* lens, int* shortest) {
  int best_n = 0;
  *shortest = 0;
  char run[GROUP_LITERAL_MAX];
  int run_len = 0;
  while (*p && *p != '|') {
    char c;
    const char* q = literal_char(p, &c);
    if (q) {
      if (is_repeat(*q) || run_len == GROUP_LITERAL_MAX) {
        run_len = 0;
      } else {
        run[run_len++] = c;
      }
      p = q;
      continue;
    }
    if (*p != '(') {
      p = *p == '[' ? skip_bracket(p) : *p == '\\' && p[1] ? p + 2 : p + 1;
      run_len = 0;
      continue;
    }
    // The group's alternatives, when each is literal characters only.
    char group[REGEX_MAX_ALTS][GROUP_LITERAL_MAX];
    int group_lens[REGEX_MAX_ALTS];
    int n = 0;
    const char* g = p + 1;
    bool literal = true;
    for (;;) {
      if (n == REGEX_MAX_ALTS) {
        literal = false;
        break;
      }
      group_lens[n] = 0;
      g = literal_run(g, group[n], &group_lens[n]);
      ++n;
      if (*g == '|') {
        ++g;
        continue;
      }
      literal = *g == ')' && !is_repeat(g[1]);
      break;
    }
    const char* after = skip_group(p);
    if (literal) {
      char suffix[GROUP_LITERAL_MAX];
      int suffix_len = 0;
      literal_run(after, suffix, &suffix_len);
      int low = GROUP_LITERAL_MAX * 3;
      for (int i = 0; i < n; ++i) {
        int len = run_len + group_lens[i] + suffix_len;
        if (len > GROUP_LITERAL_MAX) len = GROUP_LITERAL_MAX;
        if (len < low) low = len;
      }
      if (low > *shortest) {
        for (int i = 0; i < n; ++i) {
          char* out = alts[i];
          int len = 0;
          for (int k = 0; k < run_len && len < GROUP_LITERAL_MAX; ++k) out[len++] = run[k];
          for (int k = 0; k < group_lens[i] && len < GROUP_LITERAL_MAX; ++k) out[len++] = group[i][k];
          for (int k = 0; k < suffix_len && len < GROUP_LITERAL_MAX; ++k) out[len++] = suffix[k];
          lens[i] = len;
        }
        best_n = n;
        *shortest = low;
      }
    }
    p = after;
    run_len = 0;
  }
  return *p == '|' ? 0 : best_n;
}

// Records what every match must contain: the literal of a single branch,
// or one literal per branch of a top-level alternation, or the literals
// through a group of literal alternatives when their shortest is longer
// than the single literal.
void analyse(compiled_regex* cr, const char* text) {
  char best[256];
  int best_len;
  bool pure;
  const char* p = branch_literal(text, best, &best_len, &pure);
  if (*p != '|') {
    char group[REGEX_MAX_ALTS][GROUP_LITERAL_MAX];
    int group_lens[REGEX_MAX_ALTS];
    int shortest;
    int n = pure ? 0 : group_literals(text, group, group_lens, &shortest);
    if (n > 0 && shortest > best_len) {
      for (int i = 0; i < n; ++i) {
        cr->alt_literal[i] = copy_bytes(group[i], group_lens[i]);
        literal_scan_init(&cr->alt_search[i], cr->alt_literal[i], group_lens[i]);
      }
      cr->alt_count = n;
      return;
    }
    if (best_len == 0) return;
    cr->literal = copy_bytes(best, best_len);
    cr->literal_len = best_len;
    cr->pure_literal = pure;
    literal_scan_init(&cr->literal_search, cr->literal, best_len);
    return;
  }
  int count = 0;
  char* alts[REGEX_MAX_ALTS];
  int32_t lens[REGEX_MAX_ALTS];
  p = text;
  for (;;) {
    p = branch_literal(p, best, &best_len, &pure);
    if (best_len == 0 || count == REGEX_MAX_ALTS) {
      for (int i = 0; i < count; ++i) xfree(alts[i]);
      return;
    }
    alts[count] = copy_bytes(best, best_len);
    lens[count++] = best_len;
    if (*p != '|') break;
    ++p;
  }
  for (int i = 0; i < count; ++i) {
    cr->alt_literal[i] = alts[i];
    literal_scan_init(&cr->alt_search[i], alts[i], lens[i]);
  }
  cr->alt_count = count;
}

inline const char* find_literal(const compiled_regex* cr, const char* text, size_t n) {
  return literal_scan_find(&cr->literal_search, text, n);
}

// False when no match can exist because no branch's literal is present.
bool alternatives_possible(const compiled_regex* cr, const char* text, size_t n) {
  for (int i = 0; i < cr->alt_count; ++i)
    if (literal_scan_find(&cr->alt_search[i], text, n)) return true;
  return false;
}

// Whether a text may hold a match of a regex that is more than its literal:
// false when it lacks the literal, or every branch's literal. The filter
// pays when it rules texts out; while a DFA does the searches and nearly
// every text of the last window held the literal, it is left out for a
// while, since the DFA's scan then answers a text at about the cost of the
// filter alone. The regex is only logically const: the counts are kept
// in it.
constexpr int32_t FILTER_BUSY = REGEX_FILTER_WINDOW - 4;
constexpr int32_t FILTER_PAUSE = 1024;

__attribute__((noinline)) bool filter_run(const compiled_regex* cr, const char* text, size_t len) {
  compiled_regex* w = const_cast<compiled_regex*>(cr);
  if (w->filter_pause > 0) {
    --w->filter_pause;
    return true;
  }
  bool present =
      cr->literal ? find_literal(cr, text, len) != nullptr : alternatives_possible(cr, text, len);
  w->filter_hits += present;
  if (++w->filter_tries == REGEX_FILTER_WINDOW) {
    if (w->filter_hits >= FILTER_BUSY && cr->dfa) w->filter_pause = FILTER_PAUSE;
    w->filter_tries = w->filter_hits = 0;
  }
  return present;
}

inline bool filter_may_match(const compiled_regex* cr, const char* text, size_t len) {
  return (!cr->literal && cr->alt_count == 0) || filter_run(cr, text, len);
}

// The platform's regexec answers "no match", with no error, for some
// patterns over texts longer than about 1.25 GiB; the DFA has no such
// limit, so a text longer than this is searched with it from the first
// search on.
constexpr int64_t PLATFORM_TEXT_MAX = int64_t(1) << 30;

// The DFA of cr when it has one, built at the second call, or at the first
// when now is set. The regex is only logically const: the built DFA is kept
// in it.
regex_dfa* dfa_of(const compiled_regex* cr, bool now) {
  if (cr->dfa || cr->dfa_tried) return cr->dfa;
  compiled_regex* w = const_cast<compiled_regex*>(cr);
  if (!w->searched && !now) {
    w->searched = true;
    return nullptr;
  }
  w->dfa_tried = true;
  w->dfa = regex_dfa_new(w->pattern);
  return w->dfa;
}

// Dynamic regexes by their text as given (before escape processing).
// source is a string block whose text is key, held by the entry (so never
// written) once a lookup has found the entry or made it from that block:
// a program that matches against one variable finds its regex by the
// block's address. last is the entry found or made last, or -1.
constexpr int CACHE_SIZE = 16;
struct cache_entry {
  char* key;
  int32_t key_len;
  compiled_regex* cr;
  rcstr* source;
};
cache_entry cache[CACHE_SIZE];
int cache_next = 0;
int cache_last = -1;

compiled_regex* cache_found(int i, rcstr* source) {
  cache_entry& e = cache[i];
  if (e.source != source) {
    rcstr_release(&e.source);
    rcstr_retain(source);
    e.source = source;
  }
  cache_last = i;
  return e.cr;
}

// Whether the pattern is one atom that matches one byte, alone or followed
// by +; then its members are learned from the compiled regex itself: over a
// text of one byte, the atom and the atom followed by + match exactly the
// bytes of the atom, with a match one byte long.
void learn_separator_set(compiled_regex* cr) {
  cr->separator_tried = true;
  if (cr->word_ops) return;
  const char* text = cr->pattern;
  const char* after = nullptr;
  if (text[0] == '[')
    after = regex_skip_bracket(text);
  else if (text[0] == '\\' && escaped_literal(text[1]))
    after = text + 2;
  else if (text[0] != 0 && !escaped_literal(text[0]))
    after = text + 1;
  if (!after || !(after[0] == 0 || (after[0] == '+' && after[1] == 0))) return;
  bool member[256];
  for (int b = 0; b < 256; ++b) {
    // NUL-terminated as well, for checkers that read the text as a string.
    char one[2] = {(char)b, 0};
    regmatch_t m[1];
    member[b] = regex_search_range(regex_platform(cr), one, 1, 1, m, 0) == 0 && m[0].rm_so == 0 &&
                m[0].rm_eo == 1;
  }
  cr->separator_set = static_cast<byte_scan*>(xmalloc(sizeof(byte_scan)));
  byte_scan_init(cr->separator_set, member);
  cr->separator_run = after[0] == '+';
}

// Longest-match lengths saturate here; anything as long counts as unbounded.
constexpr int64_t LONGEST_UNBOUNDED = int64_t(1) << 40;

inline int64_t saturate(int64_t n) { return n < LONGEST_UNBOUNDED ? n : LONGEST_UNBOUNDED; }

// A walk over an ERE text for regex_longest_match; bad is set where the
// text is not understood (then the answer is unbounded).
struct longest_walk {
  const char* p;
  bool bad;
};

int64_t longest_alternation(longest_walk& w, int depth);

// One atom: a group, a bracket expression, an escaped character (a
// backreference can be any length), an anchor or a character.
int64_t longest_atom(longest_walk& w, int depth) {
  const char* p = w.p;
  switch (*p) {
    case '(': {
      w.p = p + 1;
      int64_t n = longest_alternation(w, depth + 1);
      if (*w.p == ')') {
        ++w.p;
      } else {
        w.bad = true;
      }
      return n;
    }
    case '[': {
      const char* end = regex_skip_bracket(p);
      if (!end) {
        w.bad = true;
        return 0;
      }
      w.p = end;
      return 1;
    }
    case '\\':
      if (p[1] == 0) {
        w.p = p + 1;
        return 1;
      }
      w.p = p + 2;
      return (p[1] >= '1' && p[1] <= '9') ? LONGEST_UNBOUNDED : 1;
    case '^':
    case '$':
      w.p = p + 1;
      return 0;
    case '*':
    case '+':
    case '?':
    case '{':
      // A repetition with nothing to repeat.
      w.bad = true;
      return 0;
    default:
      w.p = p + 1;
      return 1;
  }
}

// Reads the digits at w.p (none gives -1).
int64_t read_bound(longest_walk& w) {
  if (*w.p < '0' || *w.p > '9') return -1;
  int64_t n = 0;
  while (*w.p >= '0' && *w.p <= '9') n = saturate(n * 10 + (*w.p++ - '0'));
  return n;
}

// An atom and the repetitions that follow it: *, + and {n,} make a part
// that matches something unbounded, ? keeps it, {n} and {n,m} multiply it.
int64_t longest_piece(longest_walk& w, int depth) {
  int64_t n = longest_atom(w, depth);
  while (!w.bad) {
    char c = *w.p;
    if (c == '*' || c == '+') {
      ++w.p;
      if (n > 0) n = LONGEST_UNBOUNDED;
    } else if (c == '?') {
      ++w.p;
    } else if (c == '{') {
      ++w.p;
      int64_t lo = read_bound(w), hi = lo;
      if (*w.p == ',') {
        ++w.p;
        hi = read_bound(w);
        if (hi < 0) hi = LONGEST_UNBOUNDED;
      }
      if (*w.p != '}' || hi < 0) {
        w.bad = true;
        break;
      }
      ++w.p;
      if (n > 0) n = hi == 0 ? 0 : n >= LONGEST_UNBOUNDED / hi ? LONGEST_UNBOUNDED : n * hi;
    } else {
      break;
    }
  }
  return n;
}

// Branches separated by |, each a run of pieces, up to a ) that closes a
// group (at the top level a ) is an ordinary character).
int64_t longest_alternation(longest_walk& w, int depth) {
  int64_t best = 0;
  for (;;) {
    int64_t branch = 0;
    while (!w.bad && *w.p && *w.p != '|' && !(*w.p == ')' && depth > 0))
      branch = saturate(branch + longest_piece(w, depth));
    if (branch > best) best = branch;
    if (w.bad || *w.p != '|') return best;
    ++w.p;
  }
}

}  // namespace

int32_t regex_longest_match(const char* text) {
  longest_walk w = {text, false};
  int64_t n = longest_alternation(w, 0);
  if (w.bad || *w.p || n > RCSTR_MAX_LEN) return -1;
  return (int32_t)n;
}

const char* regex_skip_bracket(const char* p) {
  const char* q = p + 1;
  if (*q == '^') ++q;
  if (*q == ']') ++q;
  while (*q && *q != ']') {
    if (*q == '[' && (q[1] == ':' || q[1] == '.' || q[1] == '=')) {
      char close = q[1];
      q += 2;
      while (*q && !(*q == close && q[1] == ']')) ++q;
      if (!*q) return nullptr;
      q += 2;
    } else {
      ++q;
    }
  }
  return *q == ']' ? q + 1 : nullptr;
}

namespace {

// A new compiled_regex for pattern, a translated text it takes; text names
// it in messages.
compiled_regex* regex_from_pattern(char* pattern, const char* text, int flags = 0) {
  compiled_regex* cr = static_cast<compiled_regex*>(xzalloc(sizeof(compiled_regex)));
  cr->pattern = pattern;
  cr->word_ops = regex_word_pattern(pattern);
  // A word pattern over UTF-8 text is compiled and run for it: its letters
  // are word characters, and its . and brackets take whole characters.
  if (cr->word_ops && !bytes_mode) cr->wide = utf8_locale();
  cr->compile_flags = REG_EXTENDED | flags;
  // A pattern the platform surely accepts is compiled when first needed
  // (regex_platform); any other at once, so that a bad one is reported
  // where the program gives it.
  bool later = !cr->wide && regex_surely_valid(pattern) && !regex_too_big(pattern);
#ifdef AWK_FUZZ
  // Fuzz builds compile every pattern left for later and check that it
  // would not have failed.
  if (later) {
    regex_t check;
    if (regcomp(&check, pattern, cr->compile_flags) != 0) std::abort();
    regfree(&check);
  }
#endif
  if (!later) {
    compile_pattern(&cr->platform, cr->pattern, text, cr->compile_flags, cr->wide);
    cr->platform_ready = true;
  }
  if (!(flags & REG_ICASE)) analyse(cr, cr->pattern);
  // A character of a wide pattern is up to four bytes.
  cr->max_len = cr->wide ? -1 : regex_longest_match(cr->pattern);
  return cr;
}

}  // namespace

compiled_regex* regex_new(const char* text) { return regex_from_pattern(regex_translate(text), text); }

bool regex_word_pattern(const char* pattern) {
  for (const char* p = pattern; *p;) {
    if (*p == '[') {
      const char* end = regex_skip_bracket(p);
      if (!end) return false;
      p = end;
    } else if (*p == '\\' && p[1]) {
      if (std::strchr("bB<>wW", p[1])) return true;
      p += 2;
    } else {
      ++p;
    }
  }
  return false;
}

int regex_exec(const compiled_regex* cr, const char* text, int64_t len, size_t nmatch, regmatch_t* m,
               int eflags) {
  // A word boundary at the start of a text searched with REG_NOTBOL
  // depends on the character before it, which the platform reads when the
  // search starts that far into its string (where ^ does not match either).
  int32_t back = 0;
  if (cr->word_ops && (eflags & REG_NOTBOL)) {
    int32_t avail = (eflags >> REGEX_BEFORE_SHIFT) & 7;
    back = 1;
    if (cr->wide)
      while (back < avail && ((unsigned char)text[-back] & 0xC0) == 0x80) ++back;
    eflags &= ~REG_NOTBOL;
  }
  eflags &= REG_NOTBOL | REG_NOTEOL;
  m[0].rm_so = back;
  m[0].rm_eo = (regoff_t)(back + len);
  locale_t old = cr->wide ? uselocale(cr->wide) : nullptr;
  int rc = regexec(regex_platform(cr), text - back, nmatch, m, eflags | REG_STARTEND);
  if (cr->wide) uselocale(old);
  if (back && rc == 0)
    for (size_t i = 0; i < nmatch; ++i)
      if (m[i].rm_so >= 0) {
        m[i].rm_so -= back;
        m[i].rm_eo -= back;
      }
  return rc;
}



const compiled_regex* regex_folded(const compiled_regex* cr) {
  if (cr->folded) return cr->folded;
  // Only logically const: the folded form is kept in it.
  compiled_regex* w = const_cast<compiled_regex*>(cr);
  if (cr->wide) {
    // The platform folds the characters of a wide pattern itself; the
    // literals, which would not fold, are left out.
    compiled_regex* folded = regex_from_pattern(xstrdup(cr->pattern), cr->pattern, REG_ICASE);
    folded->folded = folded;
    w->folded = folded;
    return folded;
  }
  folded_pattern f = regex_fold_pattern(cr->pattern);
  if (std::strcmp(f.text, cr->pattern) == 0) {
    xfree(f.text);
    w->folded = w;
    return w;
  }
  compiled_regex* folded = regex_from_pattern(f.text, cr->pattern);
  folded->folded = folded;
  folded->group_map = f.groups;
  folded->own_groups = f.count;
  w->folded = folded;
  return folded;
}

void regex_platform_compile(compiled_regex* cr) {
  // The pattern is surely valid and not too big: this cannot fail.
  compile_pattern(&cr->platform, cr->pattern, cr->pattern, cr->compile_flags, cr->wide);
  cr->platform_ready = true;
}

void regex_delete(compiled_regex* cr) {
  if (!cr) return;
  if (cr->folded != cr) regex_delete(cr->folded);
  xfree(cr->group_map);
  if (cr->platform_ready) regfree(&cr->platform);
  regex_dfa_delete(cr->dfa);
  xfree(cr->separator_set);
  xfree(cr->pattern);
  xfree(cr->literal);
  for (int i = 0; i < cr->alt_count; ++i) xfree(cr->alt_literal[i]);
  xfree(cr);
}

namespace {

struct typed_regex {
  const rcstr* text;
  compiled_regex* cr;
};
dynvec typed_regexes = {};  // typed_regex, in the order made
uint32_t typed_last = 0;    // the entry found last

}  // namespace

void regex_typed_add(const rcstr* text, compiled_regex* cr) {
  if (!typed_regexes.base) dynvec_init_default(&typed_regexes, sizeof(typed_regex));
  typed_regex t = {text, cr};
  dynvec_push(&typed_regexes, &t);
}

compiled_regex* regex_typed_find(const rcstr* text) {
  uint32_t n = typed_regexes.base ? dynvec_count(&typed_regexes) : 0;
  if (typed_last < n && dynvec_at<typed_regex>(&typed_regexes, typed_last)->text == text)
    return dynvec_at<typed_regex>(&typed_regexes, typed_last)->cr;
  for (uint32_t i = 0; i < n; ++i) {
    if (dynvec_at<typed_regex>(&typed_regexes, i)->text == text) {
      typed_last = i;
      return dynvec_at<typed_regex>(&typed_regexes, i)->cr;
    }
  }
  return nullptr;
}

compiled_regex* regex_from_cell(cell* c) {
  if (c->flags & CELL_REGEX) return reinterpret_cast<compiled_regex*>(c->re);
  if (c->flags & CELL_TYPED_REGEX)
    if (compiled_regex* cr = regex_typed_find(c->str)) return cr;
  to_str(c);
  rcstr* source = c->str;
  if (source && cache_last >= 0 && cache[cache_last].source == source) return cache[cache_last].cr;
  const char* text = rcstr_text(source);
  int32_t len = rcstr_len(source);
  for (int i = 0; i < CACHE_SIZE; ++i) {
    const cache_entry& e = cache[i];
    if (e.cr && e.key_len == len && std::memcmp(e.key, text, (size_t)len) == 0)
      return cache_found(i, source);
  }
  int slot = cache_next;
  cache_entry& e = cache[slot];
  cache_next = (cache_next + 1) % CACHE_SIZE;
  if (cache_last == slot) cache_last = -1;
  regex_delete(e.cr);
  rcstr_release(&e.source);
  xfree(e.key);
  e.key = static_cast<char*>(xmalloc((size_t)len + 1));
  std::memcpy(e.key, text, (size_t)len + 1);
  e.key_len = len;
  // The escapes are processed on a copy: the value keeps its text.
  char* pattern = xstrdup(text);
  unescape(pattern, 1);
  e.cr = nullptr;
  compiled_regex* cr = regex_new(pattern);
  xfree(pattern);
  e.cr = cr;
  return cache_found(slot, source);
}

void regex_cache_free() {
  uint32_t n = typed_regexes.base ? dynvec_count(&typed_regexes) : 0;
  for (uint32_t i = 0; i < n; ++i) regex_delete(dynvec_at<typed_regex>(&typed_regexes, i)->cr);
  xfree(typed_regexes.base);
  typed_regexes = {};
  for (cache_entry& e : cache) {
    regex_delete(e.cr);
    rcstr_release(&e.source);
    xfree(e.key);
    e = {nullptr, 0, nullptr, nullptr};
  }
  cache_last = -1;
}

namespace {

bool match_text(const compiled_regex* cr, const char* text, size_t len) {
  if (cr->pure_literal) return find_literal(cr, text, len) != nullptr;
  if (!filter_may_match(cr, text, len)) return false;
  regex_dfa* dfa = len <= INT32_MAX ? dfa_of(cr, len > PLATFORM_TEXT_MAX) : nullptr;
  if (dfa) return regex_dfa_matches(dfa, text, (int32_t)len, false);
  regmatch_t m[1];
  int rc = regex_exec(cr, text, (int64_t)len, 1, m, 0);
  if (rc != 0 && rc != REG_NOMATCH) {
    char msg[256];
    regerror(rc, regex_platform(cr), msg, sizeof msg);
    fatal("regex match error %d: %s", rc, msg);
  }
  return rc == 0;
}

}  // namespace

bool regex_matches_n(const compiled_regex* cr, const char* text, size_t len) {
  cr = regex_case(cr);
  bool found = match_text(cr, text, len);
#ifdef AWK_FUZZ
  // Fuzz builds check every answer (literal, DFA) against the platform's.
  regmatch_t check[1];
  if (found != (regex_exec(cr, text, (int64_t)len, 1, check, 0) == 0)) std::abort();
#endif
  return found;
}

int regex_match_cell(cell* subject, cell* re_cell) {
  compiled_regex* cr = regex_from_cell(re_cell);
  to_str(subject);
  return regex_matches_n(cr, rcstr_text(subject->str), (size_t)rcstr_len(subject->str)) ? 0 : 1;
}

namespace {

// False when the literals show that the len bytes of text hold no match.
inline bool literals_allow(const compiled_regex* cr, const char* text, int32_t len) {
  if (cr->literal) return find_literal(cr, text, (size_t)len) != nullptr;
  return !cr->alt_count || alternatives_possible(cr, text, (size_t)len);
}

// regexec over exactly the len bytes of text: 0 with the offsets, or 1.
int platform_search(const compiled_regex* cr, const char* text, int32_t len, int* start, int* end,
                    int eflags) {
  regmatch_t m[1];
  int rc = regex_exec(cr, text, len, 1, m, eflags);
  if (rc == REG_NOMATCH) return 1;
  if (rc != 0) report("$%s\n", "regexec error");
  *start = (int)m[0].rm_so;
  *end = (int)m[0].rm_eo;
  return 0;
}

}  // namespace

int regex_search_compiled_n(const compiled_regex* cr, const char* text, int32_t len, int* start,
                            int* end, int eflags) {
  cr = regex_case(cr);
  if (cr->pure_literal) {
    const char* hit = find_literal(cr, text, (size_t)len);
    if (!hit) return 1;
    *start = (int)(hit - text);
    *end = *start + cr->literal_len;
    return 0;
  }
  if (!filter_may_match(cr, text, (size_t)len)) return 1;
  regex_dfa* dfa = (eflags & ~(REG_NOTBOL | REGEX_BEFORE_MASK)) == 0 ? dfa_of(cr, len > PLATFORM_TEXT_MAX) : nullptr;
  if (dfa) {
    int32_t s, e;
    bool found = regex_dfa_search(dfa, text, len, (eflags & REG_NOTBOL) != 0, &s, &e);
#ifdef AWK_FUZZ
    regmatch_t check[1];
    bool same = regex_exec(cr, text, len, 1, check, eflags) == 0
                    ? found && check[0].rm_so == s && check[0].rm_eo == e
                    : !found;
    if (!same) std::abort();
#endif
    if (!found) return 1;
    *start = s;
    *end = e;
    return 0;
  }
  return platform_search(cr, text, len, start, end, eflags);
}

// The bound of a regex with bounded matches: a match of a longer text that
// this one lacks ends beyond this one's end, so it starts at most max_len -
// 1 bytes before it; the others are this text's own and start at or after
// its leftmost match.
int regex_search_grown(const compiled_regex* cr, const char* text, int32_t len, regex_resume* r,
                       int* start, int* end) {
  int32_t from = r->from < len ? r->from : len;
  int so = 0, eo = 0;
  bool found;
  // The searches of one growing text are many, and the platform's regexec
  // can take time quadratic in a text where attempts keep going (x+y over
  // a long run of x): the DFA serves from the first.
  regex_dfa* dfa = cr->pure_literal ? nullptr : dfa_of(cr, true);
  if (dfa) {
    int32_t s, e;
    r->from = from;
    found = regex_dfa_search_grown(dfa, text, len, &r->from, &r->scan, &s, &e);
    so = s;
    eo = e;
  } else {
    const char* rest = text + from;
    int32_t n = len - from;
    if (cr->pure_literal) {
      const char* hit = find_literal(cr, rest, (size_t)n);
      found = hit != nullptr;
      so = found ? (int)(hit - rest) : 0;
      eo = so + cr->literal_len;
    } else {
      found = literals_allow(cr, rest, n) &&
              platform_search(cr, rest, n, &so, &eo, regex_notbol(from)) == 0;
    }
    so += from;
    eo += from;
  }
#ifdef AWK_FUZZ
  int check_so, check_eo;
  bool check = platform_search(cr, text, len, &check_so, &check_eo, 0) == 0;
  if (check != found || (found && (check_so != so || check_eo != eo))) std::abort();
#endif
  if (cr->max_len >= 0) {
    int64_t bound = (int64_t)len - cr->max_len + 1;
    if (found && so < bound) bound = so;
    if (bound > r->from) r->from = (int32_t)bound;
  }
  if (!found) return 1;
  *start = so;
  *end = eo;
  return 0;
}

namespace {

// regexec for the groups of a regex whose groups are numbered as the
// program's pattern numbers them.
int platform_groups(const compiled_regex* cr, const char* text, int32_t len, size_t nmatch,
                    regmatch_t* m, int eflags) {
  int rc = regex_exec(cr, text, len, nmatch, m, eflags);
  if (rc == REG_NOMATCH) return 1;
  if (rc != 0) report("$%s\n", "regexec error");
  return 0;
}

}  // namespace

int regex_search_groups(const compiled_regex* cr, const char* text, int32_t len, size_t nmatch,
                        regmatch_t* m, int eflags) {
  cr = regex_case(cr);
  if (cr->literal) {
    if (!find_literal(cr, text, (size_t)len)) return 1;
  } else if (cr->alt_count && !alternatives_possible(cr, text, (size_t)len)) {
    return 1;
  }
  if (!cr->group_map) return platform_groups(cr, text, len, nmatch, m, eflags);
  // Groups added by folding sit among the pattern's own: the platform's
  // answer is read through the map.
  size_t all = regex_platform(cr)->re_nsub + 1;
  regmatch_t* inner = static_cast<regmatch_t*>(xmalloc(all * sizeof(regmatch_t)));
  int rc = platform_groups(cr, text, len, all, inner, eflags);
  if (rc == 0) {
    m[0] = inner[0];
    for (size_t k = 1; k < nmatch; ++k)
      m[k] = (int32_t)k <= cr->own_groups ? inner[cr->group_map[k]] : regmatch_t{-1, -1};
  }
  xfree(inner);
  return rc;
}

namespace {

// The separator found by searching: the first match at least one byte long.
bool search_separator(const compiled_regex* cr, const char* p, const char* end, bool notbol,
                      const char** ms, const char** me) {
  // A search after an empty match starts inside the text, where ^ cannot
  // match.
  int eflags = notbol ? REG_NOTBOL : 0;
  for (const char* from = p; from < end; ++from) {
    int so, eo;
    if (regex_search_compiled_n(cr, from, (int32_t)(end - from), &so, &eo, eflags) != 0)
      return false;
    if (eo > so) {
      *ms = from + so;
      *me = from + eo;
      return true;
    }
    from += so;
    eflags = REG_NOTBOL;
  }
  return false;
}

// The separator found by the byte set or the literal alone.
bool scan_separator(const compiled_regex* cr, const char* p, const char* end, const char** ms,
                    const char** me) {
  if (const byte_scan* set = cr->separator_set) return regex_find_set_separator(cr, set, p, end, ms, me);
  const char* hit = find_literal(cr, p, (size_t)(end - p));
  if (!hit) return false;
  *ms = hit;
  *me = hit + cr->literal_len;
  return true;
}

}  // namespace

bool regex_find_separator_slow(const compiled_regex* cr, const char* p, const char* end,
                               bool notbol, const char** ms, const char** me) {
  // Only logically const, as for the DFA: the learned set is kept in it.
  if (!cr->separator_tried) learn_separator_set(const_cast<compiled_regex*>(cr));
  if (!cr->separator_set && !cr->pure_literal) return search_separator(cr, p, end, notbol, ms, me);
  bool found = scan_separator(cr, p, end, ms, me);
#ifdef AWK_FUZZ
  // Fuzz builds check the scans against the searches.
  const char *s, *e;
  bool same = search_separator(cr, p, end, notbol, &s, &e) ? found && s == *ms && e == *me : !found;
  if (!same) std::abort();
#endif
  return found;
}

int regex_search_range(const regex_t* re, const char* start, int len, size_t nmatch,
                       regmatch_t* m, int eflags) {
  regmatch_t local[1];
  if (!m || nmatch == 0) {
    m = local;
    nmatch = 1;
  }
  m[0].rm_so = 0;
  m[0].rm_eo = len;
  return regexec(re, start, nmatch, m, eflags | REG_STARTEND);
}
