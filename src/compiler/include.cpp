// Program source files: the AWKPATH search, include-once by file identity,
// the built-in extensions and the top-level directives.
#include "compiler/include.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/diag.h"
#include "base/dynvec.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/namespace.h"
#include "compiler/parser.h"
#include "runtime/inplace.h"
#include "runtime/sandbox.h"
#include "values/globals.h"
#include "vm/codes.h"

namespace {

// What a file read as program text is to the program.
enum file_role : uint8_t { ROLE_PROGRAM, ROLE_INCLUDE };

// One entry per file read so far; entry 0 stands for none.
struct source_file {
  dev_t dev;
  ino_t ino;
  file_role role;
};
dynvec source_files = {};

// For each program source (by number, from 1) that is an included file:
// its entry in source_files and the source that included it (0 for the
// command line). Other sources have no entry, or include 0.
struct source_origin {
  int32_t include;
  int32_t from;
};
dynvec source_origins = {};

// Whether the file of entry include is the source from or one of the
// sources that included it: an include cycle. The chain is that of the
// directive's own source, whatever the reader has read past it.
bool includes_itself(int32_t include, int32_t from) {
  while (include > 0 && from > 0 && (uint32_t)from < dynvec_count(&source_origins)) {
    const source_origin* o = dynvec_at<source_origin>(&source_origins, (uint32_t)from);
    if (o->include == include) return true;
    from = o->from;
  }
  return false;
}

[[noreturn]] __attribute__((format(printf, 2, 3))) void source_error(bool positioned,
                                                                     const char* fmt, ...) {
  // On the stack: the run ends here, and nothing would free a heap copy.
  // A message past the buffer (a very long path) is cut.
  char text[8192];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  if (positioned) fatal_at(text);
  fatal("%s", text);
}

// The entry of the file open as f, added with the given role when it is
// new; *found tells whether it was there.
int32_t file_entry(FILE* f, file_role role, bool* found) {
  struct stat st;
  *found = false;
  if (fstat(fileno(f), &st) != 0) return 0;
  if (!source_files.base) {
    dynvec_init_default(&source_files, sizeof(source_file));
    source_file none = {};
    dynvec_push(&source_files, &none);
  }
  uint32_t n = dynvec_count(&source_files);
  for (uint32_t i = 1; i < n; ++i) {
    const source_file* s = dynvec_at<source_file>(&source_files, i);
    if (s->dev == st.st_dev && s->ino == st.st_ino) {
      *found = true;
      return (int32_t)i;
    }
  }
  source_file s = {st.st_dev, st.st_ino, role};
  return (int32_t)dynvec_push(&source_files, &s);
}

bool ends_with(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Opens path for reading; null with *err when it does not exist (ENOENT,
// ENOTDIR) or cannot be opened, or when it is a directory (EISDIR).
FILE* open_candidate(const std::string& path, int* err) {
  FILE* f = std::fopen(path.c_str(), "re");
  if (!f) {
    *err = errno;
    return nullptr;
  }
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    *err = EISDIR;
    return nullptr;
  }
  return f;
}

// The paths a source name may stand for, in the order they are tried: the
// name as given, then, for a name without '/', the name in each directory
// of AWKPATH (an empty entry is the current directory); then the same
// again with ".awk" added when the name does not end with it.
std::vector<std::string> candidates(const char* name) {
  std::vector<std::string> dirs;
  if (!std::strchr(name, '/')) {
    const char* env = std::getenv("AWKPATH");
    std::string list = env && *env ? env : AWKPATH_DEFAULT;
    for (size_t start = 0;;) {
      size_t colon = list.find(':', start);
      std::string dir = list.substr(start, colon == std::string::npos ? colon : colon - start);
      dirs.push_back(dir.empty() ? "." : dir);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  std::string files[2] = {name, std::string(name) + ".awk"};
  std::vector<std::string> out;
  for (int k = 0; k < (ends_with(files[0], ".awk") ? 1 : 2); ++k) {
    out.push_back(files[k]);
    for (const std::string& dir : dirs)
      out.push_back(dir + (ends_with(dir, "/") ? "" : "/") + files[k]);
  }
  return out;
}

// Opens the first candidate of name that exists (see candidates). Returns
// it with *path (allocated, kept for the messages of the whole run), or
// null with *err: ENOENT when no candidate exists, else the failure of the
// first that does (a directory is EISDIR).
FILE* source_search(const char* name, const char** path, int* err) {
  *err = ENOENT;
  if (!*name) return nullptr;
  for (const std::string& c : candidates(name)) {
    FILE* f = open_candidate(c, err);
    if (f) {
      *path = xstrdup(c.c_str());
      return f;
    }
    if (*err != ENOENT && *err != ENOTDIR) return nullptr;
  }
  *err = ENOENT;
  return nullptr;
}

}  // namespace

void sources_reset() {
  source_files = {};
  source_origins = {};
  ordchr_loaded = false;
  inplace_mode = false;
  namespace_reset();
}

FILE* source_open_program(const char* name, const char** path) {
  *path = name;
  if (std::strcmp(name, "-") == 0) return stdin;
  int err;
  FILE* f = source_search(name, path, &err);
  if (!f) fatal("Can't open %s", name);
  bool found;
  int32_t i = file_entry(f, ROLE_PROGRAM, &found);
  if (found && dynvec_at<source_file>(&source_files, (uint32_t)i)->role != ROLE_PROGRAM)
    fatal("cannot include '%s' and use it as a program file", name);
  return f;
}

FILE* source_open_include(const char* name, const char** path, int32_t* include, int32_t from) {
  bool positioned = from > 0;
  if (std::strcmp(name, "inplace") == 0) {
    load_extension(name, positioned);
    return nullptr;
  }
  if (!*name && positioned) {
    report("warning: empty file name after @include\n");
    return nullptr;
  }
  int err;
  FILE* f = source_search(name, path, &err);
  if (!f) source_error(positioned, "can't open source file '%s': %s", name, std::strerror(err));
  bool found;
  *include = file_entry(f, ROLE_INCLUDE, &found);
  if (!found) return f;
  std::fclose(f);
  if (dynvec_at<source_file>(&source_files, (uint32_t)*include)->role == ROLE_PROGRAM)
    source_error(positioned, "cannot include '%s' and use it as a program file", name);
  if (includes_itself(*include, from))
    source_error(positioned, "include cycle: '%s' includes itself", name);
  return nullptr;
}

void source_include_opened(int32_t source, int32_t include, int32_t from) {
  if (!source_origins.base) dynvec_init_default(&source_origins, sizeof(source_origin));
  source_origin none = {};
  while (dynvec_count(&source_origins) <= (uint32_t)source) dynvec_push(&source_origins, &none);
  *dynvec_at<source_origin>(&source_origins, (uint32_t)source) = {include, from};
}

namespace {

// The variables of in-place editing exist, as scalars, from the moment it
// is asked for, so that -v assignments and the start-up reach them.
void inplace_request() {
  inplace_mode = true;
  for (const char* name : {INPLACE_ENABLE_VAR, INPLACE_SUFFIX_VAR, INPLACE_OLD_SUFFIX_VAR}) {
    int32_t g = find_global(name);
    if (!g) g = add_global(name);
    global_sym(g)->kind |= SYM_SCALAR;
  }
}

}  // namespace

void load_extension(const char* name, bool positioned) {
  if (sandbox_mode) source_error(positioned, "extensions are not allowed in sandbox mode");
  if (std::strcmp(name, "ordchr") == 0)
    ordchr_loaded = true;
  else if (std::strcmp(name, "inplace") == 0)
    inplace_request();
  else
    source_error(positioned, "cannot load extension '%s': the built-in ones are inplace and ordchr",
                 name);
}

void parse_directive() {
  int32_t which = tok;
  advance();
  bool ok = tok == TK_STRING;
  std::string name = ok ? std::string(tok_text) : std::string();
  src_pos at = tok_pos;
  if (ok) advance();
  if (!ok || (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_EOF)) {
    syntax_near();
    while (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_EOF) advance();
    return;
  }
  diag_pos = at;
  if (which == TK_AT_LOAD) {
    load_extension(name.c_str(), true);
  } else if (which == TK_AT_NAMESPACE) {
    namespace_set(name.c_str(), lexer_source() == at.source);
  } else {
    const char* path;
    int32_t include;
    FILE* f = source_open_include(name.c_str(), &path, &include, at.source);
    if (!f) return;
    lexer_include(f, path, include, at.source);
    // At the end of the text the included file's first token is read here,
    // since the top level looks no further.
    if (tok == TK_EOF) advance();
  }
}
