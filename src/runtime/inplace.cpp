// In-place editing: the new file beside each operand, the rename that
// replaces the original, and the clean-up on a fatal error or a signal.
#include "runtime/inplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/streams.h"
#include "values/cell.h"
#include "values/convert.h"
#include "values/globals.h"

bool inplace_mode = false;

namespace {

// The edit in progress: the operand's name, the new file's descriptor and
// standard output's flushing as it was before.
struct edit_state {
  bool active;
  char* name;
  int new_fd;
  uint8_t flush_each_statement;
};
edit_state edit = {};

// The new file's path from the moment it exists until it has replaced the
// original: what a fatal error or a signal removes. The signal handler
// reads it, so it changes only while those signals are blocked.
std::atomic<char*> new_path{nullptr};
// Descriptor 1 as it was before the first edit (close-on-exec).
int saved_stdout = -1;
bool hooks_set = false;
void (*outer_fatal_hook)() = nullptr;

// The signals whose default action ends the process.
const int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

void block_signals(bool block, sigset_t* old) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : ending_signals) sigaddset(&set, sig);
  sigprocmask(block ? SIG_BLOCK : SIG_SETMASK, block ? &set : old, block ? old : nullptr);
}

void remove_new_file() {
  char* p = new_path.exchange(nullptr);
  if (p) unlink(p);
}

// The handler is reset to the default action as it starts (SA_RESETHAND);
// the signal raised again is delivered with that action when it returns.
extern "C" void on_ending_signal(int sig) {
  char* p = new_path.load();
  if (p) unlink(p);
  raise(sig);
}

void on_fatal() {
  if (outer_fatal_hook) outer_fatal_hook();
  remove_new_file();
}

// Once per run, at the first edit: the handlers of the signals that are
// not ignored, the fatal hook (after the one that writes out buffered
// output) and, for any other way out, an exit handler.
void set_hooks() {
  if (hooks_set) return;
  hooks_set = true;
  for (int sig : ending_signals) {
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction sa = {};
    sa.sa_handler = on_ending_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, nullptr);
  }
  outer_fatal_hook = fatal_hook;
  fatal_hook = on_fatal;
  std::atexit(remove_new_file);
}

int var_slot(const char* name) { return find_global(name); }

// The text of a variable (empty when the program has none of that name).
std::string var_text(const char* name) {
  int32_t slot = var_slot(name);
  if (!slot) return "";
  cell c = cell_copy(global_cell(slot));
  scalar_check(&c);
  to_str(&c);
  std::string text(rcstr_text(c.str), (size_t)rcstr_len(c.str));
  cell_release(&c);
  return text;
}

// Makes the new file for name: name.inplace.XXXXXX, or in a directory
// whose names are too short for that, .inplace.XXXXXX beside it. Returns
// its descriptor with the path in *path (allocated), or -1 with errno.
int make_new_file(const char* name, char** path) {
  std::string tmpl = std::string(name) + ".inplace.XXXXXX";
  for (int attempt = 0; attempt < 2; ++attempt) {
    char* buf = xstrdup(tmpl.c_str());
    int fd = mkostemp(buf, O_CLOEXEC);
    if (fd >= 0) {
      *path = buf;
      return fd;
    }
    int err = errno;
    xfree(buf);
    errno = err;
    if (err != ENAMETOOLONG) return -1;
    const char* slash = std::strrchr(name, '/');
    tmpl =
        (slash ? std::string(name, (size_t)(slash - name + 1)) : std::string()) + ".inplace.XXXXXX";
  }
  return -1;
}

[[noreturn]] void edit_failed(const char* what, int err) {
  report("$in-place editing of '%s': %s: %s\n", edit.name, what, std::strerror(err));
  std::abort();
}

}  // namespace

void inplace_start() {
  if (!inplace_mode) return;
  if (int32_t slot = var_slot(INPLACE_ENABLE_VAR)) cell_set_num(global_cell(slot), 1);
}

void inplace_file_opened(const char* name, int fd) {
  if (!inplace_mode) return;
  if (int32_t slot = var_slot(INPLACE_ENABLE_VAR); !slot || !cell_truth(global_cell(slot))) return;
  struct stat st;
  if (std::strcmp(name, "-") == 0 || std::strcmp(name, "/dev/stdin") == 0) {
    report("warning: in-place editing skips '%s': it is standard input\n", name);
    return;
  }
  // A name under /dev/fd may name a regular file whose directory is /dev/fd.
  if (std::strncmp(name, "/dev/fd/", 8) == 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    report("warning: in-place editing skips '%s': it is no regular file\n", name);
    return;
  }
  // What was written before goes where it was meant to.
  flush_standard_streams();
  set_hooks();
  if (saved_stdout < 0) {
    saved_stdout = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (saved_stdout < 0)
      report("$in-place editing: cannot keep standard output: %s\n", std::strerror(errno));
  }
  edit.name = xstrdup(name);
  sigset_t old;
  block_signals(true, &old);
  char* path = nullptr;
  int nfd = make_new_file(name, &path);
  int err = errno;
  if (nfd >= 0) new_path.store(path);
  block_signals(false, &old);
  if (nfd < 0) edit_failed("cannot create a new file beside it", err);
  // The owner first: a change of owner may clear the set-id bits. Only the
  // superuser may give a file away, so that failure is no error.
  if (fchown(nfd, st.st_uid, st.st_gid) != 0) errno = 0;
  if (fchmod(nfd, st.st_mode & 07777) != 0)
    edit_failed("cannot set the permissions of the new file", errno);
  if (dup2(nfd, 1) < 0) edit_failed("cannot write to the new file", errno);
  edit.new_fd = nfd;
  edit.active = true;
  edit.flush_each_statement = stdout_stream->flush_each_statement;
  stdout_stream->flush_each_statement = 0;
}

void inplace_file_done() {
  if (!edit.active) return;
  stream_flush(stdout_stream);
  stdout_stream->flush_each_statement = edit.flush_each_statement;
  if (dup2(saved_stdout, 1) < 0) edit_failed("cannot give standard output back", errno);
  if (close(edit.new_fd) != 0) edit_failed("write error on the new file", errno);
  edit.new_fd = -1;
  std::string suffix = var_text(INPLACE_SUFFIX_VAR);
  if (suffix.empty()) suffix = var_text(INPLACE_OLD_SUFFIX_VAR);
  if (!suffix.empty()) {
    std::string backup = std::string(edit.name) + suffix;
    if (unlink(backup.c_str()) != 0 && errno != ENOENT)
      edit_failed("cannot replace the backup", errno);
    if (link(edit.name, backup.c_str()) != 0) edit_failed("cannot keep the original", errno);
  }
  sigset_t old;
  block_signals(true, &old);
  char* path = new_path.load();
  int done = std::rename(path, edit.name);
  int err = errno;
  if (done == 0) new_path.store(nullptr);
  block_signals(false, &old);
  if (done != 0) edit_failed("cannot replace it with the new file", err);
  xfree(path);
  xfree(edit.name);
  edit = {};
}
