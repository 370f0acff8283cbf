// The lazy DFA: parsing the supported ERE subset, building the NFA, making
// DFA states on demand, and the match and leftmost-longest scans.
#include "runtime/regex_dfa.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/mem.h"

namespace {

template <typename T>
void array_reserve(dfa_array<T>* a, int32_t need) {
  if (need <= a->cap) return;
  int32_t cap = a->cap ? a->cap : 16;
  while (cap < need) cap *= 2;
  a->at = static_cast<T*>(xrealloc(a->at, (size_t)cap * sizeof(T)));
  a->cap = cap;
}

// Appends x, which must not live in a itself; returns its index.
template <typename T>
int32_t array_push(dfa_array<T>* a, const T& x) {
  array_reserve(a, a->len + 1);
  a->at[a->len] = x;
  return a->len++;
}

template <typename T>
void array_free(dfa_array<T>* a) {
  xfree(a->at);
  *a = {nullptr, 0, 0};
}

bool set_has(const byte_set& s, int b) { return (s.bits[b >> 6] >> (b & 63)) & 1; }
void set_add(byte_set& s, int b) { s.bits[b >> 6] |= uint64_t(1) << (b & 63); }
void set_add_range(byte_set& s, int lo, int hi) {
  for (int w = lo >> 6; w <= hi >> 6; ++w) {
    int from = std::max(lo, w * 64) - w * 64;
    int to = std::min(hi, w * 64 + 63) - w * 64;
    uint64_t ones = to - from == 63 ? ~uint64_t(0) : (uint64_t(1) << (to - from + 1)) - 1;
    s.bits[w] |= ones << from;
  }
}

// The C locale's character classes.
struct class_def {
  const char* name;
  bool (*has)(int b);
};
bool is_upper(int b) { return b >= 'A' && b <= 'Z'; }
bool is_lower(int b) { return b >= 'a' && b <= 'z'; }
bool is_digit(int b) { return b >= '0' && b <= '9'; }
bool is_alpha(int b) { return is_upper(b) || is_lower(b); }
bool is_graph(int b) { return b >= 0x21 && b <= 0x7e; }
// clang-format off
const class_def CLASSES[] = {
  {"alpha", is_alpha},
  {"upper", is_upper},
  {"lower", is_lower},
  {"digit", is_digit},
  {"alnum", [](int b) { return is_alpha(b) || is_digit(b); }},
  {"xdigit", [](int b) { return is_digit(b) || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F'); }},
  {"space", [](int b) { return b == ' ' || (b >= '\t' && b <= '\r'); }},
  {"blank", [](int b) { return b == ' ' || b == '\t'; }},
  {"print", [](int b) { return b >= 0x20 && b <= 0x7e; }},
  {"graph", is_graph},
  {"punct", [](int b) { return is_graph(b) && !is_alpha(b) && !is_digit(b); }},
  {"cntrl", [](int b) { return b < 0x20 || b == 0x7f; }},
};
// clang-format on

// The bytes that a backslash makes literal.
constexpr const char ESCAPABLE[] = ".[]()*+?{}|^$\\/";
// Deeper nesting of groups is left to the platform.
constexpr int32_t MAX_GROUP_DEPTH = 64;
// Caps per DFA flavour: the transition rows take at most ROW_BUDGET bytes,
// the node sets of all states at most POOL_CAP entries.
constexpr size_t ROW_BUDGET = size_t(1) << 20;
constexpr int32_t MAX_STATES = 4096;
constexpr int32_t MIN_STATES = 64;
constexpr int32_t POOL_CAP = int32_t(1) << 18;

// The parsed pattern. CAT and ALT hold count children at kids[first ..];
// REPEAT holds the child first, between min and max copies (max -1: no
// bound); SET holds a byte set index.
enum : uint8_t { AST_SET, AST_BOL, AST_EOL, AST_CAT, AST_ALT, AST_REPEAT };
struct ast_node {
  uint8_t kind;
  int32_t set;
  int32_t first;
  int32_t count;
  int32_t min;
  int32_t max;
};

// items is a stack: each open branch or alternation collects its children
// above the ones of the enclosing levels and moves them to kids when done.
struct parser {
  const char* p;
  regex_dfa* d;
  dfa_array<ast_node> ast;
  dfa_array<int32_t> kids;
  dfa_array<int32_t> items;
  int32_t depth;
};

int32_t add_ast(parser& ps, uint8_t kind) { return array_push(&ps.ast, {kind, -1, -1, 0, 0, 0}); }

int32_t add_set_atom(parser& ps, const byte_set& s) {
  int32_t a = add_ast(ps, AST_SET);
  ps.ast.at[a].set = array_push(&ps.d->sets, s);
  return a;
}

int32_t add_byte_atom(parser& ps, unsigned char b) {
  byte_set s = {};
  set_add(s, b);
  return add_set_atom(ps, s);
}

// One node over the children items[base ..], which it pops, or the child
// itself when alone.
int32_t end_list(parser& ps, uint8_t kind, int32_t base) {
  int32_t count = ps.items.len - base;
  int32_t a = ps.items.at[base];
  if (count > 1) {
    a = add_ast(ps, kind);
    ps.ast.at[a].first = ps.kids.len;
    ps.ast.at[a].count = count;
    for (int32_t i = 0; i < count; ++i) array_push(&ps.kids, ps.items.at[base + i]);
  }
  ps.items.len = base;
  return a;
}

bool is_quantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

// bracket: '[' '^'? member+ ']' where the first member may be ']', a
// member is a byte, a range byte '-' byte, or '[:' name ':]'. Returns the
// atom, or -1 outside the subset.
int32_t parse_bracket(parser& ps) {
  const char*& p = ps.p;
  ++p;
  bool negated = *p == '^';
  if (negated) ++p;
  byte_set s = {};
  for (bool first = true;; first = false) {
    unsigned char c = (unsigned char)*p;
    if (c == 0) return -1;
    if (c == ']' && !first) {
      ++p;
      break;
    }
    if (c == '[' && (p[1] == '.' || p[1] == '=')) return -1;
    if (c == '[' && p[1] == ':') {
      const char* name = p + 2;
      const char* q = name;
      while (*q && !(q[0] == ':' && q[1] == ']')) ++q;
      if (!*q) return -1;
      size_t n = (size_t)(q - name);
      const class_def* found = nullptr;
      for (const class_def& k : CLASSES)
        if (std::strlen(k.name) == n && std::memcmp(k.name, name, n) == 0) found = &k;
      if (!found) return -1;
      for (int b = 0; b < 256; ++b)
        if (found->has(b)) set_add(s, b);
      p = q + 2;
      // A class cannot start a range.
      if (*p == '-' && p[1] != ']') return -1;
      continue;
    }
    ++p;
    if (*p == '-' && p[1] != ']' && p[1] != 0) {
      unsigned char e = (unsigned char)p[1];
      if (e == '[' && (p[2] == '.' || p[2] == '=' || p[2] == ':')) return -1;
      if (e < c) return -1;
      set_add_range(s, c, e);
      p += 2;
      // A range end cannot start another range.
      if (*p == '-' && p[1] != ']') return -1;
      continue;
    }
    set_add(s, c);
  }
  if (negated)
    for (uint64_t& w : s.bits) w = ~w;
  return add_set_atom(ps, s);
}

// interval: '{' digits (',' digits?)? '}'. Sets *min and *max (-1: no bound).
bool parse_interval(parser& ps, int32_t* min, int32_t* max) {
  const char*& p = ps.p;
  auto number = [&p]() {
    int32_t v = 0;
    while (*p >= '0' && *p <= '9') {
      if (v <= REGEX_DFA_MAX_REPEAT) v = v * 10 + (*p - '0');
      ++p;
    }
    return v;
  };
  ++p;
  if (!(*p >= '0' && *p <= '9')) return false;
  *min = number();
  *max = *min;
  if (*p == ',') {
    ++p;
    *max = (*p >= '0' && *p <= '9') ? number() : -1;
  }
  if (*p != '}') return false;
  ++p;
  if (*min > REGEX_DFA_MAX_REPEAT || *max > REGEX_DFA_MAX_REPEAT) return false;
  return *max < 0 || *max >= *min;
}

int32_t parse_alternation(parser& ps);

// piece: atom quantifier?, where atom is a byte, an escaped byte, '.', a
// bracket, '(' alternation ')', '^' or '$', and quantifier is *, +, ? or an
// interval. Anchors take no quantifier; a quantifier takes no other.
int32_t parse_piece(parser& ps) {
  const char*& p = ps.p;
  int32_t atom;
  bool anchor = false;
  switch (*p) {
    case '(':
      if (++ps.depth > MAX_GROUP_DEPTH) return -1;
      ++p;
      if (*p == ')') return -1;
      atom = parse_alternation(ps);
      if (atom < 0 || *p != ')') return -1;
      ++p;
      --ps.depth;
      break;
    case '[':
      atom = parse_bracket(ps);
      break;
    case '.': {
      byte_set s = {};
      set_add_range(s, 1, 255);
      atom = add_set_atom(ps, s);
      ++p;
      break;
    }
    case '^':
    case '$':
      atom = add_ast(ps, *p == '^' ? AST_BOL : AST_EOL);
      anchor = true;
      ++p;
      break;
    case '\\':
      if (p[1] == 0 || !std::strchr(ESCAPABLE, p[1])) return -1;
      atom = add_byte_atom(ps, (unsigned char)p[1]);
      p += 2;
      break;
    case '*':
    case '+':
    case '?':
    case '{':
    case '}':
      return -1;
    default:
      atom = add_byte_atom(ps, (unsigned char)*p);
      ++p;
      break;
  }
  if (atom < 0 || !is_quantifier(*p)) return atom;
  if (anchor) return -1;
  int32_t min = 0, max = -1;
  if (*p == '{') {
    if (!parse_interval(ps, &min, &max)) return -1;
  } else {
    min = *p == '+' ? 1 : 0;
    max = *p == '?' ? 1 : -1;
    ++p;
  }
  if (is_quantifier(*p)) return -1;
  int32_t r = add_ast(ps, AST_REPEAT);
  ps.ast.at[r].first = atom;
  ps.ast.at[r].min = min;
  ps.ast.at[r].max = max;
  return r;
}

// branch: piece+, ending at '|', ')' or the end of the text.
int32_t parse_branch(parser& ps) {
  int32_t base = ps.items.len;
  while (*ps.p && *ps.p != '|' && *ps.p != ')') {
    int32_t x = parse_piece(ps);
    if (x < 0) return -1;
    array_push(&ps.items, x);
  }
  if (ps.items.len == base) return -1;
  return end_list(ps, AST_CAT, base);
}

// alternation: branch ('|' branch)*.
int32_t parse_alternation(parser& ps) {
  int32_t base = ps.items.len;
  for (;;) {
    int32_t b = parse_branch(ps);
    if (b < 0) return -1;
    array_push(&ps.items, b);
    if (*ps.p != '|') break;
    ++ps.p;
  }
  return end_list(ps, AST_ALT, base);
}

// NFA nodes the AST node a expands to.
double nfa_size(const parser& ps, int32_t a) {
  const ast_node& n = ps.ast.at[a];
  switch (n.kind) {
    case AST_CAT:
    case AST_ALT: {
      double total = n.kind == AST_ALT ? n.count - 1 : 0;
      for (int32_t i = 0; i < n.count; ++i) total += nfa_size(ps, ps.kids.at[n.first + i]);
      return total;
    }
    case AST_REPEAT: {
      double x = nfa_size(ps, n.first);
      return n.min * x + (n.max < 0 ? x + 1 : (n.max - n.min) * (x + 1));
    }
    default:
      return 1;
  }
}

// The platform's matcher drops the condition of an anchor in the copies
// it makes of a repeated part (x+ as x x*, x{2,3} as x x x?), so anchors
// are kept to parts repeated by *, ? or one copy. Whether the AST node a
// holds an anchor under a repetition of more than one copy, copies telling
// whether a itself lies under one.
bool anchor_copied(const parser& ps, int32_t a, bool copies) {
  const ast_node& n = ps.ast.at[a];
  switch (n.kind) {
    case AST_BOL:
    case AST_EOL:
      return copies;
    case AST_CAT:
    case AST_ALT:
      for (int32_t i = 0; i < n.count; ++i)
        if (anchor_copied(ps, ps.kids.at[n.first + i], copies)) return true;
      return false;
    case AST_REPEAT: {
      bool one_copy = n.max == 0 || n.max == 1 || (n.min == 0 && n.max < 0);
      return anchor_copied(ps, n.first, copies || !one_copy);
    }
    default:
      return false;
  }
}

int32_t add_node(regex_dfa* d, uint8_t kind, int32_t set, int32_t out, int32_t alt) {
  return array_push(&d->nodes, {kind, set, out, alt});
}

// Emits the NFA for the AST node a, continuing to the node next; returns
// the fragment's entry node.
int32_t emit(regex_dfa* d, const parser& ps, int32_t a, int32_t next) {
  const ast_node n = ps.ast.at[a];
  switch (n.kind) {
    case AST_SET:
      return add_node(d, NFA_CHAR, n.set, next, -1);
    case AST_BOL:
      return add_node(d, NFA_BOL, -1, next, -1);
    case AST_EOL:
      return add_node(d, NFA_EOL, -1, next, -1);
    case AST_CAT:
      for (int32_t i = n.count - 1; i >= 0; --i) next = emit(d, ps, ps.kids.at[n.first + i], next);
      return next;
    case AST_ALT: {
      int32_t head = emit(d, ps, ps.kids.at[n.first + n.count - 1], next);
      for (int32_t i = n.count - 2; i >= 0; --i) {
        int32_t branch = emit(d, ps, ps.kids.at[n.first + i], next);
        head = add_node(d, NFA_SPLIT, -1, branch, head);
      }
      return head;
    }
    default: {
      // x{min,max}: min copies of x, then either a loop over one more copy
      // or max - min nested optional copies.
      int32_t tail = next;
      if (n.max < 0) {
        int32_t loop = add_node(d, NFA_SPLIT, -1, -1, next);
        int32_t body = emit(d, ps, n.first, loop);
        d->nodes.at[loop].out = body;
        tail = loop;
      } else {
        for (int32_t i = 0; i < n.max - n.min; ++i) {
          int32_t body = emit(d, ps, n.first, tail);
          tail = add_node(d, NFA_SPLIT, -1, body, next);
        }
      }
      for (int32_t i = 0; i < n.min; ++i) tail = emit(d, ps, n.first, tail);
      return tail;
    }
  }
}

// The classes: bytes that belong to the same byte sets share a class.
// Each set splits every class it cuts in two, a few word operations per
// class, so a pattern of many single bytes costs little.
void build_classes(regex_dfa* d) {
  byte_set classes[256];
  std::memset(classes[0].bits, 0xff, sizeof classes[0].bits);
  int32_t count = 1;
  for (int32_t i = 0; i < d->sets.len; ++i) {
    const byte_set& s = d->sets.at[i];
    for (int32_t k = 0, n = count; k < n; ++k) {
      byte_set in, out;
      uint64_t any_in = 0, any_out = 0;
      for (int w = 0; w < 4; ++w) {
        in.bits[w] = classes[k].bits[w] & s.bits[w];
        out.bits[w] = classes[k].bits[w] & ~s.bits[w];
        any_in |= in.bits[w];
        any_out |= out.bits[w];
      }
      if (any_in && any_out) {
        classes[k] = in;
        classes[count++] = out;
      }
    }
  }
  for (int32_t k = 0; k < count; ++k) {
    d->class_byte[k] = 0;
    bool first = true;
    for (int w = 0; w < 4; ++w)
      for (uint64_t bits = classes[k].bits[w]; bits != 0; bits &= bits - 1) {
        int b = w * 64 + std::countr_zero(bits);
        d->byte_class[b] = (uint8_t)k;
        if (first) d->class_byte[k] = (uint8_t)b;
        first = false;
      }
  }
  d->class_count = count;
  d->row_shift = 0;
  while ((1 << d->row_shift) < count) ++d->row_shift;
}

// Starts a walk over the NFA: no node is marked.
void walk_begin(regex_dfa* d) {
  if (++d->mark_gen == 0) {
    std::memset(d->mark, 0, (size_t)d->nodes.len * sizeof(uint32_t));
    d->mark_gen = 1;
  }
}

// Pops the stack's next node not yet marked in this walk and marks it;
// -1 when the stack is empty.
int32_t walk_next(regex_dfa* d) {
  while (d->stack.len > 0) {
    int32_t n = d->stack.at[--d->stack.len];
    if (d->mark[n] != d->mark_gen) {
      d->mark[n] = d->mark_gen;
      return n;
    }
  }
  return -1;
}

// Adds to scratch the CHAR, EOL and MATCH nodes reachable from node through
// SPLIT, EMPTY and (when bol) BOL nodes, skipping nodes marked in this walk.
void add_closure(regex_dfa* d, int32_t node, bool bol) {
  array_push(&d->stack, node);
  for (int32_t n; (n = walk_next(d)) >= 0;) {
    const nfa_node& x = d->nodes.at[n];
    switch (x.kind) {
      case NFA_SPLIT:
        array_push(&d->stack, x.alt);
        array_push(&d->stack, x.out);
        break;
      case NFA_EMPTY:
        array_push(&d->stack, x.out);
        break;
      case NFA_BOL:
        if (bol) array_push(&d->stack, x.out);
        break;
      default:
        array_push(&d->scratch, n);
        break;
    }
  }
}

// Whether MATCH is reached from the nodes set[0 .. n) when EOL passes (the
// end of the text), BOL passing as well when bol.
bool accepts_at_end(regex_dfa* d, const int32_t* set, int32_t n, bool bol) {
  walk_begin(d);
  d->stack.len = 0;
  for (int32_t i = 0; i < n; ++i)
    if (d->nodes.at[set[i]].kind == NFA_EOL) array_push(&d->stack, set[i]);
  bool found = false;
  for (int32_t k; (k = walk_next(d)) >= 0;) {
    const nfa_node& x = d->nodes.at[k];
    if (x.kind == NFA_MATCH) found = true;
    if (x.kind == NFA_SPLIT) array_push(&d->stack, x.alt);
    if (x.kind == NFA_SPLIT || x.kind == NFA_EMPTY || x.kind == NFA_EOL ||
        (x.kind == NFA_BOL && bol))
      array_push(&d->stack, x.out);
  }
  return found;
}

// Whether a walk from node through the nodes that consume nothing (the
// anchors included) meets a node that stop(node) accepts.
template <typename Stop>
bool epsilon_reaches(regex_dfa* d, int32_t node, Stop stop) {
  walk_begin(d);
  d->stack.len = 0;
  array_push(&d->stack, node);
  for (int32_t k; (k = walk_next(d)) >= 0;) {
    const nfa_node& x = d->nodes.at[k];
    if (stop(x)) {
      d->stack.len = 0;
      return true;
    }
    if (x.kind == NFA_SPLIT) array_push(&d->stack, x.alt);
    if (x.kind == NFA_SPLIT || x.kind == NFA_EMPTY || x.kind == NFA_BOL || x.kind == NFA_EOL)
      array_push(&d->stack, x.out);
  }
  return false;
}

// The platform's matcher lets $ pass before a newline that the match goes
// on to consume, and ^ after a newline that the match has consumed, while
// this DFA passes them only at the ends of the text. The two agree when no
// byte set that holds a newline can be consumed right after an EOL or right
// before a BOL; other patterns are left to the platform.
bool anchors_agree(regex_dfa* d) {
  auto newline_set = [d](const nfa_node& x) {
    return x.kind == NFA_CHAR && set_has(d->sets.at[x.set], '\n');
  };
  auto is_bol = [](const nfa_node& x) { return x.kind == NFA_BOL; };
  bool has_bol = false;
  for (int32_t i = 0; i < d->nodes.len; ++i) {
    const nfa_node x = d->nodes.at[i];
    if (x.kind == NFA_EOL && epsilon_reaches(d, x.out, newline_set)) return false;
    has_bol |= x.kind == NFA_BOL;
  }
  if (has_bol)
    for (int32_t i = 0; i < d->nodes.len; ++i) {
      const nfa_node x = d->nodes.at[i];
      if (newline_set(x) && epsilon_reaches(d, x.out, is_bol)) return false;
    }
  return true;
}

void table_flush(dfa_table* t) {
  t->count = 0;
  t->set_at[0] = 0;
  t->pool.len = 0;
  std::memset(t->slots, 0, (size_t)t->slot_count * sizeof(int32_t));
  t->start[0] = t->start[1] = -1;
  ++t->generation;
}

constexpr int32_t FIRST_STATES = 8;
constexpr int32_t FIRST_SLOTS = 32;

// The first storage of a table, made when the table is first used.
void table_init(dfa_table* t, int32_t row_shift) {
  size_t fit = ROW_BUDGET / (sizeof(int32_t) << row_shift);
  t->max_states = (int32_t)std::clamp(fit, (size_t)MIN_STATES, (size_t)MAX_STATES);
  t->state_cap = FIRST_STATES;
  t->next = static_cast<int32_t*>(xmalloc(((size_t)FIRST_STATES << row_shift) * sizeof(int32_t)));
  t->flags = static_cast<uint8_t*>(xmalloc(FIRST_STATES));
  t->set_at = static_cast<int32_t*>(xmalloc((FIRST_STATES + 1) * sizeof(int32_t)));
  t->slot_count = FIRST_SLOTS;
  t->slots = static_cast<int32_t*>(xmalloc(FIRST_SLOTS * sizeof(int32_t)));
  table_flush(t);
}

void table_free(dfa_table* t) {
  xfree(t->next);
  xfree(t->flags);
  xfree(t->set_at);
  array_free(&t->pool);
  xfree(t->slots);
}

uint32_t key_hash(const int32_t* set, int32_t n, bool bol) {
  uint32_t h = bol ? 0x9e3779b9u : 0x85ebca6bu;
  for (int32_t i = 0; i < n; ++i) h = (h ^ (uint32_t)set[i]) * 0x01000193u;
  return h ^ (h >> 15);
}

// Puts state s at the first free slot of its probe sequence.
void slot_insert(dfa_table* t, int32_t s, uint32_t hash) {
  uint32_t mask = (uint32_t)t->slot_count - 1;
  uint32_t i = hash & mask;
  while (t->slots[i] != 0) i = (i + 1) & mask;
  t->slots[i] = s + 1;
}

// Doubles the slots and puts every state back.
void slots_grow(dfa_table* t) {
  xfree(t->slots);
  t->slot_count *= 2;
  t->slots = static_cast<int32_t*>(xzalloc((size_t)t->slot_count * sizeof(int32_t)));
  for (int32_t s = 0; s < t->count; ++s) {
    int32_t at = t->set_at[s];
    slot_insert(t, s, key_hash(t->pool.at + at, t->set_at[s + 1] - at, t->flags[s] & DFA_AT_BOL));
  }
}

// Room for one more state's row, flags and set bounds.
void states_grow(dfa_table* t, int32_t row_shift) {
  if (t->count < t->state_cap) return;
  int32_t cap = std::min(t->state_cap * 2, t->max_states);
  t->next = static_cast<int32_t*>(xrealloc(t->next, ((size_t)cap << row_shift) * sizeof(int32_t)));
  t->flags = static_cast<uint8_t*>(xrealloc(t->flags, (size_t)cap));
  t->set_at = static_cast<int32_t*>(xrealloc(t->set_at, ((size_t)cap + 1) * sizeof(int32_t)));
  t->state_cap = cap;
}

// The state for the node set in scratch (sorted), made when new, which may
// flush the table first.
int32_t intern(regex_dfa* d, dfa_table* t, bool bol) {
  const int32_t* set = d->scratch.at;
  int32_t n = d->scratch.len;
  bool has_eol = false;
  for (int32_t i = 0; i < n; ++i) has_eol |= d->nodes.at[set[i]].kind == NFA_EOL;
  bol = bol && has_eol;
  uint8_t bol_flag = bol ? DFA_AT_BOL : 0;
  uint32_t hash = key_hash(set, n, bol);
  uint32_t mask = (uint32_t)t->slot_count - 1;
  for (uint32_t i = hash & mask; t->slots[i] != 0; i = (i + 1) & mask) {
    int32_t s = t->slots[i] - 1;
    int32_t at = t->set_at[s];
    if ((t->flags[s] & DFA_AT_BOL) == bol_flag && t->set_at[s + 1] - at == n &&
        (n == 0 || std::memcmp(t->pool.at + at, set, (size_t)n * sizeof(int32_t)) == 0))
      return s;
  }
  if (t->count >= t->max_states || t->pool.len + n > POOL_CAP) table_flush(t);
  if ((t->count + 1) * 2 > t->slot_count) slots_grow(t);
  states_grow(t, d->row_shift);
  int32_t s = t->count++;
  uint8_t f = bol_flag;
  if (n == 0) f |= DFA_DEAD;
  for (int32_t i = 0; i < n; ++i)
    if (d->nodes.at[set[i]].kind == NFA_MATCH) f |= DFA_ACCEPT_NOW;
  if (has_eol && accepts_at_end(d, set, n, bol)) f |= DFA_ACCEPT_END;
  t->flags[s] = f;
  array_reserve(&t->pool, t->pool.len + n);
  if (n > 0) std::memcpy(t->pool.at + t->pool.len, set, (size_t)n * sizeof(int32_t));
  t->pool.len += n;
  t->set_at[s + 1] = t->pool.len;
  std::fill_n(t->next + ((size_t)s << d->row_shift), (size_t)1 << d->row_shift, DFA_UNKNOWN);
  slot_insert(t, s, hash);
  return s;
}

int32_t encode(const regex_dfa* d, const dfa_table* t, int32_t state) {
  int32_t offset = state << d->row_shift;
  return (t->flags[state] & (DFA_ACCEPT_NOW | DFA_DEAD)) ? -2 - offset : offset;
}

int32_t decode(const regex_dfa* d, int32_t entry) {
  return (entry >= 0 ? entry : -2 - entry) >> d->row_shift;
}

void sort_scratch(regex_dfa* d) { std::sort(d->scratch.at, d->scratch.at + d->scratch.len); }

// The start state of table t at offset 0 (BOL passing when bol) or later,
// made when missing.
int32_t make_start(regex_dfa* d, dfa_table* t, bool bol) {
  if (!t->next) table_init(t, d->row_shift);
  d->scratch.len = 0;
  walk_begin(d);
  add_closure(d, d->start_node, bol);
  sort_scratch(d);
  int32_t s = intern(d, t, bol);
  t->start[bol] = s;
  return s;
}

inline int32_t start_state(regex_dfa* d, dfa_table* t, bool bol) {
  int32_t s = t->start[bol];
  return s >= 0 ? s : make_start(d, t, bol);
}

// The state after state from (of this generation) on a byte of class c;
// the edge is recorded unless making the target flushed the table. *reset
// tells whether no attempt alive in from survives the byte (the target then
// holds only the attempt begun after it), which the unanchored flavour
// records as DFA_RESET.
int32_t step(regex_dfa* d, dfa_table* t, int32_t from, int32_t c, bool* reset) {
  d->scratch.len = 0;
  walk_begin(d);
  int b = d->class_byte[c];
  for (int32_t i = t->set_at[from]; i < t->set_at[from + 1]; ++i) {
    const nfa_node& x = d->nodes.at[t->pool.at[i]];
    if (x.kind == NFA_CHAR && set_has(d->sets.at[x.set], b)) add_closure(d, x.out, false);
  }
  *reset = d->scratch.len == 0;
  if (t->unanchored) add_closure(d, d->start_node, false);
  sort_scratch(d);
  uint32_t generation = t->generation;
  int32_t to = intern(d, t, false);
  if (t->generation == generation)
    t->next[((size_t)from << d->row_shift) + (size_t)c] =
        t->unanchored && *reset ? DFA_RESET : encode(d, t, to);
  return to;
}

// Makes sure that both start states of t exist in its generation. After a
// flush the table holds one state, and two more always fit (the caps allow
// at least MIN_STATES states and POOL_CAP is far above three NFA sizes), so
// the second round never flushes.
void ensure_starts(regex_dfa* d, dfa_table* t) {
  for (;;) {
    uint32_t generation = t->generation;
    start_state(d, t, false);
    start_state(d, t, true);
    if (t->generation == generation) return;
  }
}

// The first offset in [p, len] whose byte can step an attempt begun there.
// When many bytes can step, the idle stretches between them are mostly
// short, and their first bytes are looked up in the table before a scan.
inline int32_t skip_idle(const regex_dfa* d, const unsigned char* text, int32_t p, int32_t len) {
  if (d->short_idle) {
    const bool* member = d->start_scan.member;
    for (int32_t near = len - p > 4 ? p + 4 : len; p < near; ++p)
      if (member[text[p]]) return p;
    if (p == len) return len;
  }
  const char* from = reinterpret_cast<const char*>(text);
  return (int32_t)(byte_scan_find(&d->start_scan, from + p, from + len) - from);
}

inline void starts_ready(regex_dfa* d, dfa_table* t) {
  if (t->start[0] < 0 || t->start[1] < 0) ensure_starts(d, t);
}

// The unanchored scan of [from, len) begun in state (of the table's current
// generation, whose start states exist): the first offset in [from, len]
// where a match ends, or -1 when none does. *viable is raised to an offset
// at or before the start of every match: no attempt begun before it
// survives to the first end. *last gets the state at len when the scan got
// there without a match, or -1 when it stopped at a dead state.
__attribute__((always_inline)) inline int32_t scan_ends(regex_dfa* d, const unsigned char* text,
                                                        int32_t from, int32_t len, int32_t state,
                                                        int32_t* viable, int32_t* last) {
  dfa_table* t = &d->unanchored;
  *last = -1;
  uint8_t f = t->flags[state];
  if (f & DFA_ACCEPT_NOW) return from;
  if (f & DFA_DEAD) return -1;
  const uint8_t* cls = d->byte_class;
  const int32_t* next = t->next;
  int32_t offset = state << d->row_shift;
  int32_t viable_at = *viable;
  int32_t p = from;
  // In the idle state every byte that cannot step ends every attempt and
  // leads back to it, so those bytes are skipped. The skip is made where
  // the scan leaves the table's fast loop (at its start and at negative
  // entries, DFA_RESET among them); an entry into the idle state over a
  // non-negative entry just goes on stepping through the table.
  bool can_skip = !d->start_accepts;
  auto skip = [&]() {
    int32_t q = skip_idle(d, text, p, len);
    if (q > p) viable_at = q;
    p = q;
  };
  if (can_skip && state == t->start[0]) skip();
  for (;;) {
    int32_t e = 0;
    while (p < len && (e = next[offset + cls[text[p]]]) >= 0) {
      offset = e;
      ++p;
    }
    if (p == len) break;
    int32_t c = cls[text[p++]];
    if (e == DFA_RESET) {
      viable_at = p;
      state = t->start[0];
    } else if (e == DFA_UNKNOWN) {
      uint32_t generation = t->generation;
      bool reset;
      state = step(d, t, offset >> d->row_shift, c, &reset);
      if (reset) viable_at = p;
      if (t->generation != generation) ensure_starts(d, t);
      next = t->next;
    } else {
      state = decode(d, e);
    }
    f = t->flags[state];
    if (f & (DFA_ACCEPT_NOW | DFA_DEAD)) {
      *viable = viable_at;
      return (f & DFA_ACCEPT_NOW) ? p : -1;
    }
    offset = state << d->row_shift;
    if (can_skip && state == t->start[0]) skip();
  }
  *viable = viable_at;
  *last = offset >> d->row_shift;
  return (t->flags[*last] & DFA_ACCEPT_END) ? len : -1;
}

// The first offset in [0, len] where a match ends, or -1 when none does.
// *viable gets an offset at or before the start of every match: no attempt
// begun before it survives to the first end.
int32_t first_end(regex_dfa* d, const unsigned char* text, int32_t len, bool bol, int32_t* viable) {
  dfa_table* t = &d->unanchored;
  starts_ready(d, t);
  *viable = 0;
  int32_t last;
  return scan_ends(d, text, 0, len, t->start[bol], viable, &last);
}

// The anchored scan of [from, len) begun in state (of the anchored table's
// current generation), the longest match so far ending at last (-1: none):
// the end of the longest match, counting one that ends at len by $. *alive
// gets the state at len when the scan got there in a state that is not
// dead, else -1; *inside the longest end that does not rest on $ at len.
__attribute__((always_inline)) inline int32_t anchored_scan(regex_dfa* d, const unsigned char* text,
                                                            int32_t from, int32_t len,
                                                            int32_t state, int32_t last,
                                                            int32_t* alive, int32_t* inside) {
  dfa_table* t = &d->anchored;
  *alive = -1;
  *inside = last;
  const uint8_t* cls = d->byte_class;
  const int32_t* next = t->next;
  int32_t offset = state << d->row_shift;
  for (int32_t p = from;;) {
    int32_t e = 0;
    while (p < len && (e = next[offset + cls[text[p]]]) >= 0) {
      offset = e;
      ++p;
    }
    if (p == len) break;
    int32_t c = cls[text[p++]];
    if (e == DFA_UNKNOWN) {
      bool reset;
      state = step(d, t, offset >> d->row_shift, c, &reset);
      next = t->next;
    } else {
      state = decode(d, e);
    }
    uint8_t f = t->flags[state];
    if (f & DFA_DEAD) {
      *inside = last;
      return last;
    }
    if (f & DFA_ACCEPT_NOW) last = p;
    offset = state << d->row_shift;
  }
  *alive = offset >> d->row_shift;
  *inside = last;
  if (t->flags[*alive] & (DFA_ACCEPT_NOW | DFA_ACCEPT_END)) last = len;
  return last;
}

// The end of the longest match that starts at offset s, or -1 when none
// starts there; bol tells whether BOL passes at s. *alive as anchored_scan,
// and -1 when no attempt begins at s.
__attribute__((always_inline)) inline int32_t longest_from(regex_dfa* d, const unsigned char* text,
                                                           int32_t len, int32_t s, bool bol,
                                                           int32_t* alive, int32_t* inside) {
  dfa_table* t = &d->anchored;
  int32_t state = start_state(d, t, bol);
  uint8_t f = t->flags[state];
  *alive = *inside = -1;
  if (f & DFA_DEAD) return -1;
  return anchored_scan(d, text, s, len, state, (f & DFA_ACCEPT_NOW) ? s : -1, alive, inside);
}

}  // namespace

regex_dfa* regex_dfa_new(const char* text) {
  regex_dfa* d = static_cast<regex_dfa*>(xzalloc(sizeof(regex_dfa)));
  parser ps = {text, d, {nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}, 0};
  int32_t root = *text ? parse_alternation(ps) : -1;
  bool supported = root >= 0 && *ps.p == 0 && nfa_size(ps, root) + 1 <= REGEX_DFA_MAX_NODES &&
                   !anchor_copied(ps, root, false);
  if (supported) {
    int32_t match = add_node(d, NFA_MATCH, -1, -1, -1);
    d->start_node = emit(d, ps, root, match);
  }
  array_free(&ps.ast);
  array_free(&ps.kids);
  array_free(&ps.items);
  if (supported) {
    d->mark = static_cast<uint32_t*>(xzalloc((size_t)d->nodes.len * sizeof(uint32_t)));
    supported = anchors_agree(d);
  }
  if (!supported) {
    regex_dfa_delete(d);
    return nullptr;
  }
  build_classes(d);
  d->unanchored.unanchored = true;
  d->anchored.start[0] = d->anchored.start[1] = -1;
  d->unanchored.start[0] = d->unanchored.start[1] = -1;

  // What an attempt begun away from offset 0 does with its first byte.
  d->scratch.len = 0;
  walk_begin(d);
  add_closure(d, d->start_node, false);
  byte_set first = {};
  for (int32_t i = 0; i < d->scratch.len; ++i) {
    const nfa_node& x = d->nodes.at[d->scratch.at[i]];
    if (x.kind == NFA_MATCH) d->start_accepts = true;
    if (x.kind == NFA_CHAR)
      for (int w = 0; w < 4; ++w) first.bits[w] |= d->sets.at[x.set].bits[w];
  }
  bool can_step[256];
  int32_t stepping = 0;
  for (int b = 0; b < 256; ++b) stepping += can_step[b] = set_has(first, b);
  byte_scan_init(&d->start_scan, can_step);
  d->short_idle = stepping >= 8;
  return d;
}

void regex_dfa_delete(regex_dfa* d) {
  if (!d) return;
  array_free(&d->nodes);
  array_free(&d->sets);
  xfree(d->mark);
  array_free(&d->stack);
  array_free(&d->scratch);
  if (d->anchored.next) table_free(&d->anchored);
  if (d->unanchored.next) table_free(&d->unanchored);
  xfree(d);
}

bool regex_dfa_matches(regex_dfa* d, const char* text, int32_t len, bool notbol) {
  int32_t viable;
  return first_end(d, reinterpret_cast<const unsigned char*>(text), len, !notbol, &viable) >= 0;
}

namespace {

// The leftmost-longest match, which starts in [viable, first] since the
// first match to end ends at first. When grown, *point also gets where the
// search of a longer text goes on from (point->at = 0 when it starts over):
// the anchored scan of the match, when that reaches len alive, its match
// does not rest on $ at len, and no attempt begun earlier reaches len
// alive; then no earlier match can appear and the match can only grow.
template <bool grown>
__attribute__((always_inline)) inline bool leftmost_longest(regex_dfa* d, const unsigned char* u,
                                                            int32_t len, int32_t viable,
                                                            int32_t first, bool notbol,
                                                            int32_t* start, int32_t* end,
                                                            dfa_scan_point* point) {
  bool earlier_alive = false;
  for (int32_t s = viable; s <= first; ++s) {
    bool bol = s == 0 && !notbol;
    if (!bol && !d->start_accepts) {
      s = skip_idle(d, u, s, len);
      if (s > first) break;
    }
    int32_t alive, inside;
    int32_t e = longest_from(d, u, len, s, bol, &alive, &inside);
    if (e >= 0) {
      *start = s;
      *end = e;
      if constexpr (grown) {
        if (!earlier_alive && alive >= 0 && inside >= 0)
          *point = {len, alive, d->anchored.generation, s, inside};
        else
          point->at = 0;
      }
      return true;
    }
    earlier_alive |= alive >= 0;
  }
  if constexpr (grown) point->at = 0;
  return false;
}

}  // namespace

bool regex_dfa_search(regex_dfa* d, const char* text, int32_t len, bool notbol, int32_t* start,
                      int32_t* end) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(text);
  int32_t viable;
  int32_t first = first_end(d, u, len, !notbol, &viable);
  if (first < 0) return false;
  return leftmost_longest<false>(d, u, len, viable, first, notbol, start, end, nullptr);
}

// A match of the longer text that ends within the part already scanned
// would be a match of the shorter one (an end of text that $ matched is no
// end any more), so a scan that found none there goes on from its state.
// A match found whose scan may go on stays the leftmost (see
// leftmost_longest), so the next search only takes that scan further.
bool regex_dfa_search_grown(regex_dfa* d, const char* text, int32_t len, int32_t* viable,
                            dfa_scan_point* scan, int32_t* start, int32_t* end) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(text);
  if (scan->at > 0 && scan->start >= 0 && scan->generation == d->anchored.generation) {
    int32_t alive, inside;
    int32_t e = anchored_scan(d, u, scan->at, len, scan->state, scan->last, &alive, &inside);
    *start = scan->start;
    *end = e;
    if (alive >= 0)
      *scan = {len, alive, d->anchored.generation, scan->start, inside};
    else
      scan->at = 0;
    return true;
  }
  dfa_table* t = &d->unanchored;
  ensure_starts(d, t);
  int32_t from = *viable, state;
  if (scan->at > 0 && scan->start < 0 && scan->at >= from && scan->generation == t->generation) {
    from = scan->at;
    state = scan->state;
  } else {
    // Attempts begun before viable cannot match: a scan begun afresh there
    // finds the same ends.
    state = t->start[from == 0];
  }
  int32_t last;
  int32_t first = scan_ends(d, u, from, len, state, viable, &last);
  if (first < 0) {
    if (last < 0) {
      // A dead state: not even an attempt begun later can match.
      *viable = len;
      scan->at = 0;
    } else {
      *scan = {len, last, t->generation, -1, -1};
    }
    return false;
  }
  return leftmost_longest<true>(d, u, len, *viable, first, false, start, end, scan);
}
