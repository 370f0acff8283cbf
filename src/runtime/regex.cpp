// Regular expressions: compiling, dynamic regexes from cells, searches.
#include "runtime/regex.h"

#include <cstring>

#include "base/diag.h"
#include "values/convert.h"

void regex_compile(regex_t* re, const char* text, int flags) {
  if (*text == 0) {
    text = "()";
    flags |= REG_EXTENDED;
  }
  int rc = regcomp(re, text, flags);
  if (rc != 0) {
    char msg[256];
    regerror(rc, re, msg, sizeof msg);
    fatal("bad regex '%s': %s", text, msg);
  }
}

regex_t* regex_from_cell(regex_t* storage, cell* c) {
  if (c->flags & CELL_REGEX) return c->re;
  to_str(c);
  cell_own_string(c);
  unescape(c->str->bytes, 1);
  regex_compile(storage, c->str->bytes, REG_EXTENDED);
  return storage;
}

void regex_release(regex_t* re, const cell* c) {
  if (!(c->flags & CELL_REGEX) || re != c->re) regfree(re);
}

int regex_match_cell(cell* subject, cell* re_cell) {
  regex_t storage;
  regex_t* re = regex_from_cell(&storage, re_cell);
  to_str(subject);
  int rc = regexec(re, rcstr_text(subject->str), 0, nullptr, 0);
  if (rc != 0 && rc != REG_NOMATCH) {
    char msg[256];
    regerror(rc, re, msg, sizeof msg);
    fatal("regex match error %d: %s", rc, msg);
  }
  regex_release(re, re_cell);
  return rc == 0 ? 0 : 1;
}

int regex_search(const regex_t* re, const char* text, int* start, int* end, int eflags) {
  regmatch_t m[1];
  int rc = regexec(re, text, 1, m, eflags);
  if (rc == REG_NOMATCH) return 1;
  if (rc != 0) report("$%s\n", "regexec error");
  *start = (int)m[0].rm_so;
  *end = (int)m[0].rm_eo;
  return 0;
}

int regex_search_nonempty(const regex_t* re, const char* text, int* start, int* end, int eflags) {
  int s, e;
  if (regex_search(re, text, &s, &e, eflags) != 0) return 1;
  if (e > s) {
    *start = s;
    *end = e;
    return 0;
  }
  for (int p = s; text[p] != 0;) {
    ++p;
    if (text[p] == 0) return 1;
    if (regex_search(re, text + p, &s, &e, eflags) != 0) return 1;
    if (e > s) {
      *start = s + p;
      *end = e + p;
      return 0;
    }
  }
  return 1;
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
