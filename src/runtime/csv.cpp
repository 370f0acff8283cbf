// CSV and TSV modes: the settings, their mode strings and output quoting.
#include "runtime/csv.h"

#include <cstring>
#include <string>

#include "base/byteblock.h"
#include "values/convert.h"

// Parses mode strings into csv_mode and writes field text as CSV. The two setters take a string
// word by word and store their results after the last check, so a rejected string leaves the
// settings unchanged. On the writing side, csv_field_size and csv_put_field both ask
// csv_needs_quotes, which keeps the size computed for a field equal to the bytes written for it.
csv_settings csv_mode = {false, ',', -1, false, false, ','};

namespace {

// Outlives the call because fail returns a pointer into it; the next failure overwrites the text.
std::string message;

const char* fail(const char* what, const std::string& word, const char* hint) {
  message = std::string(what) + " '" + word + "'" + hint;
  return message.c_str();
}

// The words of a mode string, split at blanks and tabs.
std::string next_word(const char** p) {
  const char* s = *p;
  while (*s == ' ' || *s == '\t') ++s;
  const char* start = s;
  while (*s && *s != ' ' && *s != '\t') ++s;
  *p = s;
  // At the end of the text this is an empty string, which is what ends the option loops of the
  // setters.
  return std::string(start, (size_t)(s - start));
}

// The byte C of "name=C" (escapes processed), or -1 when word is not of
// that form or C is not one byte that can serve: not a quote, CR or LF.
int option_byte(const std::string& word, const char* name) {
  size_t n = std::strlen(name);
  // The size test comes before word[n], so a bare "separator" is turned down without looking past
  // its end.
  if (word.compare(0, n, name) != 0 || word.size() <= n || word[n] != '=') return -1;
  std::string value = word.substr(n + 1);
  unescape(value.data(), 0);
  // Unescaping shortens the text but not the string's size. A backslash and a t become a tab and a
  // zero byte, still size 2, until this cuts it to 1.
  value.resize(std::strlen(value.c_str()));
  if (value.size() != 1) return -1;
  char c = value[0];
  if (c == '"' || c == '\n' || c == '\r') return -1;
  // The cast keeps bytes of 128 and above from turning negative and being mistaken for the -1 of a
  // failure.
  return (unsigned char)c;
}

// The first word: "csv" or "tsv", giving its separator; 0 otherwise.
char mode_separator(const std::string& word) {
  if (word == "csv") return ',';
  if (word == "tsv") return '\t';
  return 0;
}

}  // namespace

const char* csv_set_input_mode(const char* text) {
  const char* p = text;
  std::string mode = next_word(&p);
  char sep = mode_separator(mode);
  if (!sep) return fail("unknown input mode", mode, " (use csv or tsv)");
  int comment = -1;
  bool header = csv_mode.header;
  for (;;) {
    std::string word = next_word(&p);
    if (word.empty()) break;
    int c;
    if (word == "header") {
      header = true;
    } else if ((c = option_byte(word, "separator")) >= 0) {
      sep = (char)c;
    } else if ((c = option_byte(word, "comment")) >= 0) {
      comment = c;
    } else {
      return fail("bad input mode option", word,
                  " (use separator=C, comment=C or header; C one character, not a quote or line end)");
    }
  }
  // Tested after the loop because the options come in either order and the separator may be the
  // mode's default, as in "csv comment=,". The cast matches the 0 to 255 range of comment.
  if (comment == (unsigned char)sep)
    return fail("bad input mode", text, " (the comment character is the separator)");
  csv_mode.input = true;
  csv_mode.input_separator = sep;
  csv_mode.comment = comment;
  csv_mode.header = header;
  return nullptr;
}

const char* csv_set_output_mode(const char* text) {
  const char* p = text;
  std::string mode = next_word(&p);
  char sep = mode_separator(mode);
  if (!sep) return fail("unknown output mode", mode, " (use csv or tsv)");
  for (;;) {
    std::string word = next_word(&p);
    if (word.empty()) break;
    int c = option_byte(word, "separator");
    if (c < 0)
      return fail("bad output mode option", word,
                  " (use separator=C; C one character, not a quote or line end)");
    sep = (char)c;
  }
  csv_mode.output = true;
  csv_mode.output_separator = sep;
  return nullptr;
}

namespace {

// The first byte in [p, end) that makes a CSV field quoted, or end.
inline const char* find_special(const char* p, const char* end, char sep) {
#if BYTEBLOCK_ENABLED
  const byte_block vs = block_splat(sep), vq = block_splat('"'), vr = block_splat('\r'),
                   vn = block_splat('\n');
  // Whole blocks are loaded just while 16 bytes remain, so no load passes end. A 20-byte field
  // takes one block, and its last 4 bytes are tested singly.
  for (; end - p >= 16; p += 16) {
    byte_block x = block_load(p);
    int k = block_first_set((x == vs) | (x == vq) | (x == vr) | (x == vn));
    if (k < 16) return p + k;
  }
#endif
  while (p < end && *p != sep && *p != '"' && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

bool csv_needs_quotes(const char* text, size_t n, char sep) {
  if (n == 0) return false;
  if (text[0] == ' ' || text[0] == '\t') return true;
  return find_special(text, text + n, sep) < text + n;
}


bool csv_quoted_as_written(const char* raw, size_t len) {
  // The length test keeps a lone quote from serving as both the opening and the closing one.
  if (len < 2 || raw[0] != '"' || raw[len - 1] != '"') return false;
  const char* p = raw + 1;
  const char* end = raw + len - 1;
  while (p < end) {
    const char* q = static_cast<const char*>(std::memchr(p, '"', (size_t)(end - p)));
    if (!q) return true;
    // For the raw text "a"" the inner quote is the last byte before end; without the first test,
    // the closing quote would be taken as its pair.
    if (q + 1 == end || q[1] != '"') return false;
    p = q + 2;
  }
  return true;
}

size_t csv_field_size(const char* text, size_t n, char sep) {
  if (!csv_needs_quotes(text, n, sep)) return n;
  size_t quotes = 0;
  for (const char* q = text; (q = static_cast<const char*>(std::memchr(q, '"', n - (size_t)(q - text))));
       ++q)
    ++quotes;
  // One extra byte for each inner quote and two for the outer ones: a"b has 3 bytes and takes 3 +
  // 1 + 2 = 6.
  return n + quotes + 2;
}

char* csv_put_field(char* out, const char* text, size_t n, char sep) {
  if (!csv_needs_quotes(text, n, sep)) {
    std::memcpy(out, text, n);
    return out + n;
  }
  *out++ = '"';
  const char* end = text + n;
  for (;;) {
    const char* q = static_cast<const char*>(std::memchr(text, '"', (size_t)(end - text)));
    // Each piece is copied up to and including its quote, and the second quote is added below. If
    // a quote ends the field, the next round finds nothing in zero bytes and leaves the loop.
    const char* stop = q ? q + 1 : end;
    std::memcpy(out, text, (size_t)(stop - text));
    out += stop - text;
    if (!q) break;
    *out++ = '"';
    text = stop;
  }
  *out++ = '"';
  return out;
}
