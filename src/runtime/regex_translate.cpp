// Regex text translation: bracket expressions with backslash escapes
// rewritten for the platform's compiler.
#include "runtime/regex_translate.h"

#include <cstddef>
#include <cstring>

#include "base/mem.h"
#include "runtime/regex.h"
#include "values/convert.h"

namespace {

// Text built by appending: len bytes used of cap, which always has room for
// one more (the final NUL).
struct out_text {
  char* at;
  size_t len;
  size_t cap;
};

void put(out_text* o, const char* bytes, size_t n) {
  if (n == 0) return;
  if (o->len + n + 1 > o->cap) {
    size_t cap = o->cap ? o->cap : 64;
    while (cap < o->len + n + 1) cap *= 2;
    o->at = static_cast<char*>(xrealloc(o->at, cap));
    o->cap = cap;
  }
  std::memcpy(o->at + o->len, bytes, n);
  o->len += n;
}

void put_byte(out_text* o, char c) { put(o, &c, 1); }

// One member or range end: a byte (escaped or plain), or an element
// [:name:], [.x.] or [=x=] kept as its text.
struct term {
  bool is_byte;
  char byte;
  const char* text;
  size_t len;
};

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The byte of the escape after a backslash at q, stepping *q past it: a
// string escape (\t, octal, \x) gives its byte, any other character itself.
// Texts from the lexer and from dynamic regexes have had their string
// escapes processed already; separator texts have not.
char escaped_byte(const char** q) {
  static const char letters[] = "abfnrtv";
  static const char bytes[] = "\a\b\f\n\r\t\v";
  const char* e = *q;
  const char* hit = *e ? std::strchr(letters, *e) : nullptr;
  int value = 0;
  if (hit) {
    *q = e + 1;
    return bytes[hit - letters];
  }
  if (is_octal(*e)) {
    const char* d = e;
    for (int k = 0; k < 3 && is_octal(*d); ++k) value = value * 8 + (*d++ - '0');
    if ((value & 0xFF) != 0) {
      *q = d;
      return (char)(value & 0xFF);
    }
  } else if (*e == 'x' && is_hex_digit((unsigned char)e[1])) {
    const char* d = e + 1;
    for (int k = 0; k < 2 && is_hex_digit((unsigned char)*d); ++k)
      value = value * 16 + hex_digit_value((unsigned char)*d++);
    if (value != 0) {
      *q = d;
      return (char)value;
    }
  }
  // A NUL byte cannot be a member of a NUL-terminated pattern: such an
  // escape stands for its first character, as any other escape does.
  *q = e + 1;
  return *e;
}

// Reads the term at *p (not the closing ']') and steps past it; false
// when the text ends first.
bool read_term(const char** p, term* t) {
  const char* q = *p;
  if (*q == '\\') {
    if (q[1] == 0) return false;
    ++q;
    *t = {true, escaped_byte(&q), nullptr, 0};
    *p = q;
    return true;
  }
  if (*q == '[' && (q[1] == ':' || q[1] == '.' || q[1] == '=')) {
    char close = q[1];
    const char* e = q + 2;
    while (*e && !(*e == close && e[1] == ']')) ++e;
    if (*e == 0) return false;
    *t = {false, 0, q, (size_t)(e + 2 - q)};
    *p = e + 2;
    return true;
  }
  if (*q == 0) return false;
  *t = {true, *q, nullptr, 0};
  *p = q + 1;
  return true;
}

// A range end where the platform reads it literally. A start of ']', '-'
// or '^' would be read as the bracket's end or as syntax unless first; an
// end of ']' would close the bracket and one of '[' could join the next
// member into an element. Those are written as collating symbols.
void put_range_end(out_text* o, const term& t, bool start) {
  bool literal = start ? t.byte != ']' && t.byte != '-' && t.byte != '^'
                       : t.byte != ']' && t.byte != '[';
  if (!t.is_byte) {
    put(o, t.text, t.len);
  } else if (!literal) {
    const char sym[] = {'[', '.', t.byte, '.', ']'};
    put(o, sym, sizeof sym);
  } else {
    put_byte(o, t.byte);
  }
}

enum class bracket_rc { ok, open, bad_range };

// Rewrites the bracket expression at p ('['), read with backslash escapes,
// onto o; *next gets the byte after it.
bracket_rc translate_bracket(const char* p, out_text* o, const char** next) {
  const char* q = p + 1;
  bool negated = *q == '^';
  if (negated) ++q;
  // The members other than the four special bytes, in their order; those
  // are placed afterwards.
  out_text body = {nullptr, 0, 0};
  bool has_close = false, has_open = false, has_caret = false, has_dash = false;
  bracket_rc rc = bracket_rc::ok;
  for (bool first = true;; first = false) {
    if (*q == ']' && !first) {
      ++q;
      break;
    }
    term lo;
    if (!read_term(&q, &lo)) {
      rc = bracket_rc::open;
      break;
    }
    if (q[0] == '-' && q[1] != ']' && q[1] != 0) {
      ++q;
      term hi;
      if (!read_term(&q, &hi)) {
        rc = bracket_rc::open;
        break;
      }
      put_range_end(&body, lo, true);
      put_byte(&body, '-');
      put_range_end(&body, hi, false);
      if (q[0] == '-' && q[1] != ']') {
        rc = bracket_rc::bad_range;
        break;
      }
      continue;
    }
    if (!lo.is_byte) {
      put(&body, lo.text, lo.len);
    } else if (lo.byte == ']') {
      has_close = true;
    } else if (lo.byte == '[') {
      has_open = true;
    } else if (lo.byte == '^') {
      has_caret = true;
    } else if (lo.byte == '-') {
      has_dash = true;
    } else {
      put_byte(&body, lo.byte);
    }
  }
  if (rc == bracket_rc::ok) {
    bool empty = !has_close && body.len == 0 && !has_open;
    if (has_caret && empty && !negated && !has_dash) {
      // '^' alone: no place inside a bracket is both first and literal.
      put(o, "\\^", 2);
    } else {
      put(o, negated ? "[^" : "[", negated ? 2 : 1);
      if (has_close) put_byte(o, ']');
      put(o, body.at, body.len);
      if (has_open) put_byte(o, '[');
      if (has_caret && empty && !negated) {
        // A leading '-' is literal, and '^' is no longer first.
        put(o, "-^", 2);
        has_dash = false;
      } else if (has_caret) {
        put_byte(o, '^');
      }
      if (has_dash) put_byte(o, '-');
      put_byte(o, ']');
    }
  }
  xfree(body.at);
  *next = q;
  return rc;
}

}  // namespace

bool regex_gawk_operators = true;

namespace {

// The platform's text for the gawk operator \c outside brackets, or null
// when c names none.
const char* gawk_operator(char c) {
  switch (c) {
    case 'y': return "\\b";
    case 'B': return "\\B";
    case '<': return "\\<";
    case '>': return "\\>";
    case 'w': return "\\w";
    case 'W': return "\\W";
    case 's': return "[[:space:]]";
    case 'S': return "[^[:space:]]";
    case '`': return "^";
    case '\'': return "$";
    default: return nullptr;
  }
}

}  // namespace

char* regex_translate(const char* text) {
  out_text o = {nullptr, 0, 0};
  const char* p = text;
  while (*p) {
    if (*p == '\\') {
      const char* op = regex_gawk_operators && p[1] ? gawk_operator(p[1]) : nullptr;
      if (op) {
        put(&o, op, std::strlen(op));
        p += 2;
        continue;
      }
      put(&o, p, p[1] ? 2 : 1);
      p += p[1] ? 2 : 1;
      continue;
    }
    if (*p != '[') {
      put_byte(&o, *p++);
      continue;
    }
    // Without a backslash up to its end, the bracket reads the same both
    // ways and is copied as written (an open one to the end of the text).
    const char* end = regex_skip_bracket(p);
    size_t n = end ? (size_t)(end - p) : std::strlen(p);
    if (!std::memchr(p, '\\', n)) {
      put(&o, p, n);
      p += n;
      continue;
    }
    bracket_rc rc = translate_bracket(p, &o, &p);
    if (rc != bracket_rc::ok) {
      o.len = 0;
      const char* refused = rc == bracket_rc::open ? "[]" : "[b-a]";
      put(&o, refused, std::strlen(refused));
      break;
    }
  }
  put(&o, "", 1);
  return o.at;
}
