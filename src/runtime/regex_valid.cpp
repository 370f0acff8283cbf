// A reading of ERE patterns that tells the ones the platform surely accepts.
#include "runtime/regex_valid.h"

#include <cstring>

namespace {

const char* const CLASS_NAMES[] = {"alpha", "digit", "alnum", "upper", "lower", "space",
                                   "blank", "punct", "print", "graph", "cntrl", "xdigit"};

// The byte after the standard class "[:name:]" at p, or null.
const char* skip_class(const char* p) {
  if (p[0] != '[' || p[1] != ':') return nullptr;
  const char* end = std::strstr(p + 2, ":]");
  if (!end) return nullptr;
  size_t n = (size_t)(end - (p + 2));
  for (const char* name : CLASS_NAMES)
    if (std::strlen(name) == n && std::memcmp(name, p + 2, n) == 0) return end + 2;
  return nullptr;
}

// The byte after the bracket expression at p ('['), or null when it is not
// surely valid. A ']' first is a member; a range runs upwards between two
// plain bytes (the collation is the C locale's, byte order), and no '-'
// but a last one follows a range or a class.
const char* skip_bracket(const char* p) {
  ++p;
  if (*p == '^') ++p;
  for (bool first = true; first || *p != ']'; first = false) {
    if (*p == 0) return nullptr;
    if (*p == '[') {
      p = skip_class(p);
      if (!p || (*p == '-' && p[1] != ']')) return nullptr;
      continue;
    }
    if (p[1] == '-' && p[2] != ']' && p[2] != 0) {
      if (p[2] == '[' || (unsigned char)p[0] > (unsigned char)p[2]) return nullptr;
      p += 3;
      if (*p == '-' && p[1] != ']') return nullptr;
      continue;
    }
    ++p;
  }
  return p + 1;
}

}  // namespace

bool regex_surely_valid(const char* text) {
  int depth = 0;
  // Whether a repetition operator may follow: after an atom, a group or
  // another operator.
  bool repeatable = false;
  const char* p = text;
  if (*p == 0) return false;
  while (*p) {
    switch (*p) {
      case '\\':
        if (p[1] == 0 || (p[1] >= '0' && p[1] <= '9')) return false;
        p += 2;
        repeatable = true;
        continue;
      case '[':
        p = skip_bracket(p);
        if (!p) return false;
        repeatable = true;
        continue;
      case '(':
        ++depth;
        repeatable = false;
        break;
      case ')':
        if (depth-- == 0) return false;
        repeatable = true;
        break;
      case '|':
      case '^':
      case '$':
        repeatable = false;
        break;
      case '*':
      case '+':
      case '?':
        if (!repeatable) return false;
        break;
      case '{':
      case '}':
        return false;
      default:
        repeatable = true;
        break;
    }
    ++p;
  }
  return depth == 0;
}
