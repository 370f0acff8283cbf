// Resource bound for regular expressions: the expansion estimate.
#include "runtime/regex_size.h"

#include <cstring>

#include "runtime/regex.h"

namespace {

struct estimate {
  double copies;
  double optional;
};

struct scan {
  const char* p;
  int32_t depth;
  bool over;  // a limit was passed: the rest need not be looked at
};

bool over_limits(const estimate& e) {
  return e.copies > REGEX_MAX_COPIES || e.optional > REGEX_MAX_OPTIONAL;
}

// Skips a bracket expression at '[': returns the byte after its ']', or the
// end of the text for an unterminated one.
const char* skip_bracket(const char* p) {
  const char* end = regex_skip_bracket(p);
  return end ? end : p + std::strlen(p);
}

// Larger counts are refused by the platform's compiler itself.
constexpr double DUP_MAX = 32767;

// Decimal digits at p as a count; *end gets the byte after them.
double parse_count(const char* p, const char** end) {
  double v = 0;
  while (*p >= '0' && *p <= '9') {
    if (v <= DUP_MAX) v = v * 10 + (*p - '0');
    ++p;
  }
  *end = p;
  return v;
}

// An interval {n}, {n,} or {n,m} at '{' with counts the platform accepts:
// stores them (m = -1 when unbounded) and returns the byte after '}', or
// null when it is none.
const char* parse_interval(const char* p, double* n, double* m) {
  const char* end;
  if (p[1] < '0' || p[1] > '9') return nullptr;
  *n = parse_count(p + 1, &end);
  *m = *n;
  if (*end == ',') {
    if (end[1] >= '0' && end[1] <= '9')
      *m = parse_count(end + 1, &end);
    else {
      *m = -1;
      ++end;
    }
  }
  if (*end != '}' || *n > DUP_MAX || *m > DUP_MAX) return nullptr;
  return end + 1;
}

estimate scan_alternation(scan* s);

// One atom and the repetition operators after it.
estimate scan_piece(scan* s) {
  estimate e = {1, 0};
  const char* p = s->p;
  if (*p == '(') {
    if (++s->depth > REGEX_MAX_DEPTH) {
      s->over = true;
      return e;
    }
    s->p = p + 1;
    e = scan_alternation(s);
    e.copies += 1;
    --s->depth;
    if (*s->p == ')') ++s->p;
    p = s->p;
  } else if (*p == '[') {
    p = skip_bracket(p);
  } else if (*p == '\\' && p[1]) {
    p += 2;
  } else {
    ++p;
  }
  // Operators stacked on one piece (a**, a+?) nest in the platform's
  // compiler: each after the first counts double.
  int ops = 0;
  for (;;) {
    double n, m;
    const char* after;
    if (*p == '*' || *p == '?') {
      e.optional += 1;
      e.copies += 1;
      ++p;
    } else if (*p == '+') {
      e.optional = 2 * e.optional + 1;
      e.copies = 2 * e.copies + 1;
      ++p;
    } else if (*p == '{' && (after = parse_interval(p, &n, &m))) {
      double total = m < 0 ? n + 1 : (m > n ? m : n);
      e.optional = e.optional * total + (total - n);
      e.copies *= total;
      p = after;
    } else {
      break;
    }
    if (++ops > 1) {
      e.copies *= 2;
      e.optional *= 2;
    }
    if (over_limits(e)) break;
  }
  s->p = p;
  return e;
}

// Alternatives of concatenations, up to an unmatched ')' or the end.
estimate scan_alternation(scan* s) {
  estimate total = {0, 0};
  int32_t branches = 1;
  // At the top level a ')' matches nothing and is a plain character.
  while (*s->p && !(*s->p == ')' && s->depth > 0) && !s->over) {
    if (*s->p == '|') {
      ++s->p;
      if (++branches > REGEX_MAX_BRANCHES) s->over = true;
      continue;
    }
    estimate e = scan_piece(s);
    total.copies += e.copies;
    total.optional += e.optional;
    if (over_limits(total)) s->over = true;
  }
  return total;
}

}  // namespace

bool regex_too_big(const char* text) {
  scan s = {text, 0, false};
  scan_alternation(&s);
  return s.over;
}
