// Named files, pipes and standard streams: lookup, buffered output, flush and close.
#include "runtime/streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/process.h"
#include "runtime/sandbox.h"
#include "values/convert.h"
#include "values/globals.h"

stream* stream_list = nullptr;
stream* stdout_stream = nullptr;
stream null_stream = {};

namespace {

stream* stderr_stream = nullptr;

// The first output failure that the program only saw as a -1 from close or
// fflush (or that happened during the final clean-up). It still makes the
// run end with status 2.
char* pending_name = nullptr;
int pending_errno = 0;

void remember_failure(const char* name, int err) {
  if (pending_errno != 0) return;
  pending_errno = err;
  pending_name = xstrdup(name);
}

// Writes all n bytes to fd, retrying after EINTR and short writes, and
// waiting when a non-blocking descriptor is full. Returns 0, or the errno of
// the failure.
int write_all(int fd, const char* bytes, size_t n) {
  if (fd < 0) return EBADF;
  while (n > 0) {
    ssize_t w = ::write(fd, bytes, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p = {fd, POLLOUT, 0};
        poll(&p, 1, -1);
        continue;
      }
      return errno;
    }
    if (w == 0) return EIO;
    bytes += w;
    n -= (size_t)w;
  }
  return 0;
}

// A stream opened for reading has no output side: writing to it fails.
int write_target_errno(const stream* s) { return (s->mode == 'r' || s->fd < 0) ? EBADF : 0; }

// Writes out the buffer; the buffer is emptied whether or not that worked.
// Returns 0 or the errno of the failure.
int flush_out(stream* s) {
  if (s->out_len == 0) return 0;
  int err = write_all(s->fd, s->out_buf, (size_t)s->out_len);
  s->out_len = 0;
  return err;
}

// The failing stream's buffer is already empty, so the flush before the
// fatal exit does not try it again.
[[noreturn]] void write_failed(const stream* s, int err) {
  fatal("write error on %s: %s", s->name, std::strerror(err));
}

// Opening modes with close-on-exec, so that commands started later do not
// inherit our files and pipe ends (a pipe would otherwise not see its end
// of input while another child holds its write end).
const char* cloexec_mode(char mode) {
  switch (mode) {
    case 'w': return "we";
    case 'a': return "ae";
    default: return "re";
  }
}

// The stream get_stream found last in each direction (0: read, 1: write)
// and the name string it was asked by, with a reference held: a string
// with another holder is never written in place, so the same block is the
// same name. A loop that reads or writes one file asks by one string every
// time. Cleared when the stream is unlinked.
struct found_stream {
  rcstr* name;
  stream* s;
};
found_stream last_found[2];

void forget_found(const stream* s) {
  for (found_stream& f : last_found)
    if (f.s == s) {
      rcstr_release(&f.name);
      f.s = nullptr;
    }
}

void remember_found(int direction, rcstr* name, stream* s) {
  found_stream& f = last_found[direction];
  rcstr_retain(name);
  rcstr_release(&f.name);
  f.name = name;
  f.s = s;
}

void free_stream(stream* s) {
  forget_found(s);
  xfree(s->block_buf);
  xfree(s->out_buf);
  xfree(s->name);
  xfree(s);
}

// Flushes, closes and frees s (already unlinked). Returns the close result.
int finish_stream(stream* s) {
  int err = flush_out(s);
  int result;
  if (!s->file) {
    result = -1;
  } else if (s->is_file) {
    result = std::fclose(s->file);
    if (result != 0) {
      errno_var_set(std::strerror(errno));
      result = -1;
      if (s->mode != 'r' && err == 0) err = errno;
    }
    if (err != 0) result = -1;
  } else {
    // The command may write to our standard output as it ends: what the
    // program printed before the close comes first.
    flush_standard_streams();
    result = wait_status_result(pclose(s->file));
  }
  if (err != 0) remember_failure(s->name, err);
  free_stream(s);
  return result;
}

}  // namespace

stream* register_stream(const char* name, FILE* file, char mode, bool is_file, bool permanent) {
  stream* s = static_cast<stream*>(xzalloc(sizeof(stream)));
  s->name = xstrdup(name);
  s->file = file;
  s->fd = file ? fileno(file) : -1;
  s->mode = mode;
  s->is_file = is_file;
  s->permanent = permanent;
  s->is_tty = s->fd >= 0 && isatty(s->fd);
  s->flush_each_statement = s->is_tty || file == stderr;
  if (mode != 'r') {
    s->out_buf = static_cast<char*>(xmalloc(OUTPUT_BUFFER_SIZE));
    s->out_cap = OUTPUT_BUFFER_SIZE;
  }
  s->next = stream_list;
  stream_list = s;
  return s;
}

void streams_init() {
  if (stdout_stream) return;
  register_stream("-", stdin, 'r', true, true);
  register_stream("/dev/stdin", stdin, 'r', true, true);
  stdout_stream = register_stream("/dev/stdout", stdout, 'w', true, true);
  stderr_stream = register_stream("/dev/stderr", stderr, 'w', true, true);
}

namespace {

// get_stream when the name is not the one last asked for in its direction.
__attribute__((noinline)) stream* get_stream_by_name(cell* name, bool is_file, const char* mode) {
  // No stream is ever found here under --sandbox, so the one found last
  // never answers get_stream either.
  if (sandbox_mode) sandbox_refuse("redirection");
  bool reading = mode[0] == 'r';
  const char* text = rcstr_text(name->str);
  stream* other_direction = nullptr;
  for (stream* s = stream_list; s; s = s->next) {
    if (std::strcmp(s->name, text) != 0) continue;
    if ((s->mode == 'r') == reading) {
      if (name->str) remember_found(reading ? 0 : 1, name->str, s);
      return s;
    }
    other_direction = s;
  }
  if (other_direction && reading) return &null_stream;
  if (other_direction && other_direction->permanent) return other_direction;
  FILE* f;
  if (is_file) {
    f = std::fopen(text, cloexec_mode(mode[0]));
  } else {
    flush_standard_streams();
    f = popen(text, mode[0] == 'r' ? "re" : "we");
  }
  if (!f) {
    if (mode[0] == 'r') {
      errno_var_set(std::strerror(errno));
      return &null_stream;
    }
    report("$cannot open '%s'\n", text);
  }
  stream* s = register_stream(text, f, mode[0], is_file, false);
  if (name->str) remember_found(reading ? 0 : 1, name->str, s);
  return s;
}

}  // namespace

stream* get_stream(cell* name, bool is_file, const char* mode) {
  // Only the text is used, whatever numeric marks it has.
  if (!(name->flags & CELL_STR)) to_str(name);
  const found_stream& last = last_found[mode[0] == 'r' ? 0 : 1];
  if (last.s && last.name == name->str) return last.s;
  return get_stream_by_name(name, is_file, mode);
}

void stream_write_slow(stream* s, const char* bytes, size_t n) {
  if (n == 0) return;
  if (int err = write_target_errno(s)) write_failed(s, err);
  if (!s->out_buf) {
    s->out_buf = static_cast<char*>(xmalloc(OUTPUT_BUFFER_SIZE));
    s->out_cap = OUTPUT_BUFFER_SIZE;
  }
  if (int err = flush_out(s)) write_failed(s, err);
  if (n >= (size_t)s->out_cap) {
    if (int err = write_all(s->fd, bytes, n)) write_failed(s, err);
    return;
  }
  std::memcpy(s->out_buf, bytes, n);
  s->out_len = (int32_t)n;
}

void stream_flush(stream* s) {
  if (int err = flush_out(s)) write_failed(s, err);
}

namespace {

// Unlinks and returns the non-standard stream of that name and direction,
// or null.
stream* unlink_stream(const char* name, bool reading) {
  for (stream** link = &stream_list; *link; link = &(*link)->next) {
    stream* s = *link;
    if (s->permanent || (s->mode == 'r') != reading || std::strcmp(s->name, name) != 0) continue;
    *link = s->next;
    return s;
  }
  return nullptr;
}

}  // namespace

void errno_var_set(const char* text) {
  cell* c = global_cell(SLOT_ERRNO);
  cell_release(c);
  *c = cell_from_text(text);
}

int close_stream(const char* name) {
  stream* writer = unlink_stream(name, false);
  stream* reader = unlink_stream(name, true);
  if (!writer && !reader) {
    errno_var_set("close of redirection that was never opened");
    return -1;
  }
  // A fixed order, writer first, so that two commands of one name end (and
  // write their last output) in the same order every time.
  int result = writer ? finish_stream(writer) : 0;
  int read_result = reader ? finish_stream(reader) : 0;
  return result != 0 ? result : read_result;
}

void close_all_streams() {
  stream** link = &stream_list;
  while (*link) {
    stream* s = *link;
    if (s->permanent) {
      link = &s->next;
      continue;
    }
    *link = s->next;
    finish_stream(s);
  }
}

int flush_builtin(cell* name_or_null) {
  const char* name = "";
  if (name_or_null) name = rcstr_text(to_str(name_or_null)->str);
  if (*name == 0) {
    int result = 0;
    for (stream* s = stream_list; s; s = s->next) {
      if (int err = flush_out(s)) {
        remember_failure(s->name, err);
        result = -1;
      }
    }
    return result;
  }
  bool found = false, failed = false;
  for (stream* s = stream_list; s; s = s->next) {
    if (std::strcmp(s->name, name) != 0) continue;
    found = true;
    if (int err = flush_out(s)) {
      remember_failure(s->name, err);
      failed = true;
    }
  }
  return found && !failed ? 0 : -1;
}

void flush_standard_streams() {
  if (stdout_stream) stream_flush(stdout_stream);
  if (stderr_stream) stream_flush(stderr_stream);
}

void streams_finish() {
  flush_standard_streams();
  close_all_streams();
  for (stream* s = stream_list; s; s = s->next)
    if (int err = flush_out(s)) remember_failure(s->name, err);
  if (pending_errno != 0) fatal("write error on %s: %s", pending_name, std::strerror(pending_errno));
}

void streams_flush_on_fatal() {
  for (stream* s = stream_list; s; s = s->next) flush_out(s);
}
