// Case folding of regex text: letters become sets of their case forms.
#include "runtime/regex_fold.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/utf8.h"
#include "runtime/regex.h"
#include "values/case_map.h"

namespace {

bool is_ascii_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int other_case(int c) { return c ^ 0x20; }

// Appends to extra the other case of every letter in [lo, hi].
void add_range_letters(std::string* extra, int lo, int hi) {
  for (int c = lo; c <= hi && c < 0x80; ++c)
    if (is_ascii_letter(c) && !std::memchr(extra->data(), other_case(c), extra->size()))
      extra->push_back((char)other_case(c));
}

// Copies the bracket expression [p, end) onto out with the other cases of
// its letters added after its first member (where no added letter can
// join a range or take the place of a leading ']' or '^').
void fold_bracket(const char* p, const char* end, std::string* out) {
  const char* q = p + 1;
  if (*q == '^') ++q;
  std::string extra;
  const char* first_end = nullptr;
  for (bool first = true; q < end - 1; first = false) {
    if (*q == '[' && (q[1] == ':' || q[1] == '.' || q[1] == '=')) {
      char close = q[1];
      const char* e = q + 2;
      while (e < end && !(e[0] == close && e[1] == ']')) ++e;
      if (close == ':') {
        std::string name(q + 2, (size_t)(e - q - 2));
        if (name == "upper") extra += "[:lower:]";
        if (name == "lower") extra += "[:upper:]";
      }
      q = e + 2;
    } else {
      int lo = (unsigned char)*q++;
      int hi = lo;
      if (q[0] == '-' && q < end - 2) {
        hi = (unsigned char)q[1];
        q += 2;
      }
      add_range_letters(&extra, lo, hi);
    }
    if (first) first_end = q;
  }
  if (!first_end || extra.empty()) {
    out->append(p, (size_t)(end - p));
    return;
  }
  out->append(p, (size_t)(first_end - p));
  out->append(extra);
  out->append(first_end, (size_t)(end - first_end));
}

// The case forms of cp: every code point that maps to one of them, or that
// one of them maps to, through the lower and upper mappings (ǅ beside ǆ
// and Ǆ, ς beside σ and Σ). forms has room for MAX_FORMS.
constexpr int MAX_FORMS = 8;

int case_forms(int32_t cp, int32_t* forms) {
  int count = 0;
  auto add = [&](int32_t f) {
    for (int i = 0; i < count; ++i)
      if (forms[i] == f) return;
    if (count < MAX_FORMS) forms[count++] = f;
  };
  add(cp);
  for (int i = 0; i < count; ++i) {
    add(unicode_tolower(forms[i]));
    add(unicode_toupper(forms[i]));
    for (int k = 0; k < LOWER_PAIR_COUNT; ++k)
      if (lower_pairs[k].to == forms[i]) add(lower_pairs[k].from);
    for (int k = 0; k < UPPER_PAIR_COUNT; ++k)
      if (upper_pairs[k].to == forms[i]) add(upper_pairs[k].from);
  }
  return count;
}

// The UTF-8 character at p (n bytes of it) with its other case forms, onto
// out; *added tells whether a group was made.
void fold_wide(const char* p, int n, int32_t cp, std::string* out, bool* added) {
  int32_t forms[MAX_FORMS];
  int count = case_forms(cp, forms);
  char enc[MAX_FORMS][4];
  int len[MAX_FORMS] = {};
  for (int i = 0; i < count; ++i) len[i] = utf8_encode(enc[i], (uint32_t)forms[i]);
  if (count == 1) {
    out->append(p, (size_t)n);
    return;
  }
  bool same_prefix = true;
  for (int i = 1; i < count; ++i)
    same_prefix &= len[i] == len[0] && std::memcmp(enc[i], enc[0], (size_t)len[0] - 1) == 0;
  if (same_prefix) {
    out->append(enc[0], (size_t)len[0] - 1);
    out->push_back('[');
    for (int i = 0; i < count; ++i) out->push_back(enc[i][len[i] - 1]);
    out->push_back(']');
    return;
  }
  out->push_back('(');
  for (int i = 0; i < count; ++i) {
    if (i) out->push_back('|');
    out->append(enc[i], (size_t)len[i]);
  }
  out->push_back(')');
  *added = true;
}

}  // namespace

folded_pattern regex_fold_pattern(const char* pattern) {
  std::string out;
  // numbers[k]: the platform's number of the pattern's group k.
  std::vector<int32_t> numbers(1, 0);
  int32_t platform = 0;
  bool added = false;
  const char* p = pattern;
  while (*p) {
    unsigned char c = (unsigned char)*p;
    if (c == '\\') {
      size_t k = p[1] ? 2 : 1;
      out.append(p, k);
      p += k;
    } else if (c == '[') {
      const char* end = regex_skip_bracket(p);
      if (!end) {
        out.append(p);
        break;
      }
      fold_bracket(p, end, &out);
      p = end;
    } else if (c == '(') {
      numbers.push_back(++platform);
      out.push_back('(');
      ++p;
    } else if (is_ascii_letter(c)) {
      char set[4] = {'[', (char)c, (char)other_case(c), ']'};
      out.append(set, 4);
      ++p;
    } else if (c >= 0x80 && !bytes_mode) {
      int32_t cp;
      int n = utf8_read_char(&cp, p, (int)std::strlen(p));
      if (n <= 0) {
        out.push_back((char)c);
        ++p;
        continue;
      }
      bool group = false;
      fold_wide(p, n, cp, &out, &group);
      if (group) {
        ++platform;
        added = true;
      }
      p += n;
    } else {
      out.push_back((char)c);
      ++p;
    }
  }
  folded_pattern r = {xstrdup(out.c_str()), nullptr, 0};
  if (added) {
    r.count = (int32_t)numbers.size() - 1;
    r.groups = static_cast<int32_t*>(xmalloc(numbers.size() * sizeof(int32_t)));
    std::memcpy(r.groups, numbers.data(), numbers.size() * sizeof(int32_t));
  }
  return r;
}
