// The functions of the built-in extension "ordchr": ord and chr, by
// characters (UTF-8 code points), or by bytes under -b.
#include <cmath>

#include "base/utf8.h"
#include "vm/builtins.h"

void bi_ord(cell* args, int32_t) {
  to_str(&args[0]);
  const char* text = rcstr_text(args[0].str);
  int32_t len = rcstr_len(args[0].str);
  double v = 0;
  if (len > 0) {
    unsigned char b = (unsigned char)text[0];
    int32_t cp = b;
    // A byte that starts no valid character is one character, as elsewhere.
    if (!bytes_mode && b >= 0x80 && utf8_read_char(&cp, text, len) <= 0) cp = b;
    v = cp;
  }
  cell_set_num(&args[0], v);
}

void bi_chr(cell* args, int32_t) {
  double d = std::trunc(to_num(&args[0]));
  char buf[4];
  int n = 0;
  double limit = bytes_mode ? 0xFF : 0x10FFFF;
  // Anything but a byte (under -b) or a Unicode scalar value gives "".
  if (d >= 0 && d <= limit && !(d >= 0xD800 && d <= 0xDFFF && !bytes_mode)) {
    uint32_t cp = (uint32_t)d;
    if (bytes_mode) {
      buf[0] = (char)cp;
      n = 1;
    } else {
      n = utf8_encode(buf, cp);
    }
  }
  cell_release(&args[0]);
  args[0] = cell_from_bytes(buf, n);
}
