// The fuzz sandbox: link-time wrappers (-Wl,--wrap=NAME) around the C library
// calls through which the interpreter exits, allocates, opens, runs and
// writes, plus the snapshot that puts its globals back after each run.
#include "sandbox.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <locale.h>
#include <map>
#include <regex.h>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>

#include "driver/driver.h"

// Bounds of the interpreter's writable globals, from awk_state.ld.
extern "C" char __awk_state_data_start[], __awk_state_data_end[];
extern "C" char __awk_state_bss_start[], __awk_state_bss_end[];

extern "C" {
[[noreturn]] void __real_exit(int status);
void* __real_malloc(size_t n);
void* __real_calloc(size_t count, size_t n);
void* __real_realloc(void* p, size_t n);
void __real_free(void* p);
void* __real__Znwm(size_t n);
void __real__ZdlPv(void* p);
FILE* __real_fopen(const char* name, const char* mode);
int __real_fclose(FILE* f);
FILE* __real_popen(const char* command, const char* mode);
int __real_pclose(FILE* f);
int __real_system(const char* command);
ssize_t __real_write(int fd, const void* bytes, size_t n);
ssize_t __real_getline(char** line, size_t* cap, FILE* f);
ssize_t __real___getdelim(char** line, size_t* cap, int delim, FILE* f);
int __real_regcomp(regex_t* re, const char* pattern, int flags);
void __real_regfree(regex_t* re);
locale_t __real_newlocale(int mask, const char* name, locale_t base);
}

const char* sandbox_program_path = nullptr;

namespace {

// True while awk_main runs, in the thread that runs it: only then do the
// wrappers change anything (the fuzzer's memory watcher runs in a thread
// of its own).
thread_local bool in_awk = false;
jmp_buf exit_jump;

// Live blocks the interpreter allocated (address to size), the regexes it
// compiled and the files it opened, none of them released yet.
std::unordered_map<void*, size_t>* blocks;
// The subset of blocks that came from operator new (freed with delete).
std::set<void*>* new_blocks;
std::set<uintptr_t>* regexes;
std::set<FILE*>* files;
std::set<FILE*>* fake_pipes;
size_t live_bytes = 0;
size_t total_bytes = 0;
size_t output_bytes = 0;

int program_fd = -1;
int records_fd = -1;
char program_path[64];
char records_path[64];
FILE* records_in = nullptr;
FILE* null_out = nullptr;
FILE* null_err = nullptr;
bool show_output = false;

unsigned char* data_snapshot = nullptr;
unsigned char* bss_snapshot = nullptr;

// The state sections hold the address-sanitizer redzones between globals,
// so they are copied without instrumentation and without memcpy (which the
// sanitizer checks too).
__attribute__((no_sanitize("address", "undefined"))) void raw_copy(unsigned char* dst,
                                                                     const unsigned char* src,
                                                                     size_t n) {
  size_t words = n / 8;
  volatile uint64_t* d = reinterpret_cast<uint64_t*>(dst);
  const uint64_t* s = reinterpret_cast<const uint64_t*>(src);
  for (size_t i = 0; i < words; ++i) d[i] = s[i];
  volatile unsigned char* db = dst;
  for (size_t i = words * 8; i < n; ++i) db[i] = src[i];
}

unsigned char* take_snapshot(char* start, char* end) {
  size_t n = (size_t)(end - start);
  unsigned char* copy = static_cast<unsigned char*>(__real_malloc(n ? n : 1));
  raw_copy(copy, reinterpret_cast<unsigned char*>(start), n);
  return copy;
}

void restore_state() {
  raw_copy(reinterpret_cast<unsigned char*>(__awk_state_data_start), data_snapshot,
           (size_t)(__awk_state_data_end - __awk_state_data_start));
  raw_copy(reinterpret_cast<unsigned char*>(__awk_state_bss_start), bss_snapshot,
           (size_t)(__awk_state_bss_end - __awk_state_bss_start));
}

void fill_memfd(int fd, const uint8_t* bytes, size_t n) {
  if (ftruncate(fd, 0) != 0) std::abort();
  size_t done = 0;
  while (done < n) {
    ssize_t w = pwrite(fd, bytes + done, n - done, (off_t)done);
    if (w <= 0) std::abort();
    done += (size_t)w;
  }
  lseek(fd, 0, SEEK_SET);
}

int make_memfd(const char* name, char* path, size_t cap) {
  int fd = memfd_create(name, 0);
  if (fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  std::snprintf(path, cap, "/proc/self/fd/%d", fd);
  return fd;
}

bool ends_with_slash(const char* name) {
  size_t n = std::strlen(name);
  return n > 0 && name[n - 1] == '/';
}

// What an open of name with mode really opens, or null (errno set) when the
// name stands for a file that does not exist.
const char* sandbox_target(const char* name, const char* mode) {
  if (std::strcmp(name, program_path) == 0) return program_path;
  if (*name == 0 || std::strncmp(name, "nofile", 6) == 0) {
    errno = ENOENT;
    return nullptr;
  }
  if (std::strcmp(name, "/dev/full") == 0) return name;
  if (ends_with_slash(name)) return "/";
  return mode[0] == 'r' ? records_path : "/dev/null";
}

bool is_stand_in(FILE* f) { return f && (f == records_in || f == null_out || f == null_err); }

void forget_regexes_in(uintptr_t start, size_t n) {
  auto it = regexes->lower_bound(start);
  while (it != regexes->end() && *it < start + n) it = regexes->erase(it);
}

// The sandbox's own tables allocate through operator new, which is wrapped
// too: while they change, the wrappers pass everything through.
struct sandbox_section {
  bool saved = in_awk;
  sandbox_section() { in_awk = false; }
  ~sandbox_section() { in_awk = saved; }
};

void track(void* p, size_t n) {
  sandbox_section section;
  (*blocks)[p] = n;
  live_bytes += n;
  total_bytes += n;
}

void untrack(void* p) {
  sandbox_section section;
  auto it = blocks->find(p);
  if (it == blocks->end()) return;
  live_bytes -= it->second;
  forget_regexes_in(reinterpret_cast<uintptr_t>(p), it->second);
  blocks->erase(it);
  new_blocks->erase(p);
}

// A request the limits refuse, as if memory were exhausted.
bool refused(size_t n, size_t replaced) {
  return n > SANDBOX_MAX_BLOCK || live_bytes - replaced + n > SANDBOX_MAX_LIVE ||
         total_bytes + n > SANDBOX_MAX_TOTAL;
}

// Frees, closes and compiles away whatever the run left behind. Regexes go
// first since they may live inside tracked blocks.
void release_everything() {
  for (uintptr_t r : *regexes) __real_regfree(reinterpret_cast<regex_t*>(r));
  regexes->clear();
  for (FILE* f : *files) __real_fclose(f);
  files->clear();
  fake_pipes->clear();
  for (auto& [p, n] : *blocks) {
    if (new_blocks->count(p))
      __real__ZdlPv(p);
    else
      __real_free(p);
  }
  blocks->clear();
  new_blocks->clear();
  live_bytes = 0;
}

}  // namespace

extern "C" {

// A smaller quarantine than the default 256 MB: freed blocks wait there
// and count towards the fuzzer's memory limit, and runs that build large
// strings free a lot.
const char* __asan_default_options() { return "quarantine_size_mb=64"; }

[[noreturn]] void __wrap_exit(int status) {
  if (in_awk) longjmp(exit_jump, (status & 255) + 1);
  __real_exit(status);
}

void* __wrap_malloc(size_t n) {
  if (!in_awk) return __real_malloc(n);
  if (refused(n, 0)) return nullptr;
  void* p = __real_malloc(n);
  if (p) track(p, n);
  return p;
}

void* __wrap_calloc(size_t count, size_t n) {
  if (!in_awk) return __real_calloc(count, n);
  if (n != 0 && count > SANDBOX_MAX_BLOCK / n) return nullptr;
  if (refused(count * n, 0)) return nullptr;
  void* p = __real_calloc(count, n);
  if (p) track(p, count * n);
  return p;
}

void* __wrap_realloc(void* old, size_t n) {
  if (!in_awk) return __real_realloc(old, n);
  size_t old_n = 0;
  if (old) {
    auto it = blocks->find(old);
    if (it != blocks->end()) old_n = it->second;
  }
  if (refused(n, old_n)) return nullptr;
  void* p = __real_realloc(old, n);
  if (p) {
    if (old) untrack(old);
    track(p, n);
  }
  return p;
}

void __wrap_free(void* p) {
  if (in_awk && p) untrack(p);
  __real_free(p);
}

// operator new and delete (the interpreter uses them only for a temporary
// string on an error path, which an exit jump skips past).
void* __wrap__Znwm(size_t n) {
  if (!in_awk) return __real__Znwm(n);
  // There is no handler to catch bad_alloc: a refused request ends the
  // run as a fatal error, like a failed xmalloc.
  if (refused(n, 0)) exit(2);
  void* p = __real__Znwm(n);
  track(p, n);
  sandbox_section section;
  new_blocks->insert(p);
  return p;
}

void __wrap__ZdlPv(void* p) {
  if (in_awk && p) untrack(p);
  __real__ZdlPv(p);
}

FILE* __wrap_fopen(const char* name, const char* mode) {
  // The fuzzer writes the input that crashed a run with mode "wb", from
  // inside that run; the interpreter never opens a file in binary mode.
  if (!in_awk || std::strchr(mode, 'b')) return __real_fopen(name, mode);
  const char* target = sandbox_target(name, mode);
  if (!target) return nullptr;
  FILE* f = __real_fopen(target, mode);
  sandbox_section section;
  if (f) files->insert(f);
  return f;
}

int __wrap_fclose(FILE* f) {
  if (!in_awk) return __real_fclose(f);
  if (is_stand_in(f)) return std::fflush(f);
  sandbox_section section;
  files->erase(f);
  fake_pipes->erase(f);
  return __real_fclose(f);
}

FILE* __wrap_popen(const char* command, const char* mode) {
  if (!in_awk) return __real_popen(command, mode);
  FILE* f = __real_fopen(mode[0] == 'r' ? records_path : "/dev/null", mode);
  sandbox_section section;
  if (f) {
    files->insert(f);
    fake_pipes->insert(f);
  }
  return f;
}

int __wrap_pclose(FILE* f) {
  if (!in_awk || !fake_pipes->count(f)) return __real_pclose(f);
  sandbox_section section;
  fake_pipes->erase(f);
  files->erase(f);
  __real_fclose(f);
  return 0;
}

int __wrap_system(const char* command) {
  if (!in_awk) return __real_system(command);
  return command ? 0 : 1;
}

ssize_t __wrap_write(int fd, const void* bytes, size_t n) {
  if (in_awk) {
    if (output_bytes + n > SANDBOX_MAX_OUTPUT) {
      errno = ENOSPC;
      return -1;
    }
    output_bytes += n;
  }
  return __real_write(fd, bytes, n);
}

// getline allocates and moves the caller's buffer inside the C library,
// past the allocation wrappers: the buffer is tracked after each call.
// (With optimisation, glibc's headers turn getline into __getdelim.)
ssize_t __wrap___getdelim(char** line, size_t* cap, int delim, FILE* f) {
  if (!in_awk) return __real___getdelim(line, cap, delim, f);
  char* before = *line;
  ssize_t r = __real___getdelim(line, cap, delim, f);
  if (*line != before) {
    if (before) untrack(before);
    if (*line) track(*line, *cap);
  }
  return r;
}

ssize_t __wrap_getline(char** line, size_t* cap, FILE* f) {
  if (!in_awk) return __real_getline(line, cap, f);
  return __wrap___getdelim(line, cap, '\n', f);
}

// The address sanitizer's regexec checks its text with a strlen on every
// call, even under REG_STARTEND, which makes a loop of searches along one
// long text quadratic. The C library's own regexec is called instead (its
// result is the same; only the argument check is lost).
int __wrap_regexec(const regex_t* re, const char* text, size_t nmatch, regmatch_t* match,
                   int eflags) {
  using regexec_fn = int (*)(const regex_t*, const char*, size_t, regmatch_t*, int);
  static regexec_fn libc_regexec =
      reinterpret_cast<regexec_fn>(dlvsym(RTLD_NEXT, "regexec", "GLIBC_2.3.4"));
  if (!libc_regexec) libc_regexec = reinterpret_cast<regexec_fn>(dlsym(RTLD_NEXT, "regexec"));
  return libc_regexec(re, text, nmatch, match, eflags);
}

int __wrap_regcomp(regex_t* re, const char* pattern, int flags) {
  int rc = __real_regcomp(re, pattern, flags);
  if (in_awk && rc == 0) {
    sandbox_section section;
    regexes->insert(reinterpret_cast<uintptr_t>(re));
  }
  return rc;
}

void __wrap_regfree(regex_t* re) {
  if (in_awk) {
    sandbox_section section;
    regexes->erase(reinterpret_cast<uintptr_t>(re));
  }
  __real_regfree(re);
}

// The interpreter makes a locale once and keeps it in a static, which the
// state restored after each run forgets: the harness keeps one per name
// and mask for every run instead, outside that state.
locale_t __wrap_newlocale(int mask, const char* name, locale_t base) {
  if (!in_awk || base != (locale_t)0) return __real_newlocale(mask, name, base);
  static std::map<std::pair<int, std::string>, locale_t>* made;
  sandbox_section section;
  if (!made) made = new std::map<std::pair<int, std::string>, locale_t>;
  auto key = std::make_pair(mask, std::string(name));
  auto it = made->find(key);
  if (it != made->end()) return it->second;
  locale_t loc = __real_newlocale(mask, name, base);
  if (loc) (*made)[key] = loc;
  return loc;
}

}  // extern "C"

void sandbox_init() {
  setenv("LC_ALL", "C", 1);
  show_output = std::getenv("FUZZ_SHOW_OUTPUT") != nullptr;
  // Room for a large run up front: a table that grew during a run would look
  // to the fuzzer like a leak of that run.
  blocks = new std::unordered_map<void*, size_t>;
  blocks->reserve(size_t(1) << 16);
  new_blocks = new std::set<void*>;
  regexes = new std::set<uintptr_t>;
  files = new std::set<FILE*>;
  fake_pipes = new std::set<FILE*>;
  program_fd = make_memfd("awk-program", program_path, sizeof program_path);
  records_fd = make_memfd("awk-records", records_path, sizeof records_path);
  sandbox_program_path = program_path;
  records_in = fdopen(dup(records_fd), "r");
  null_out = __real_fopen("/dev/null", "w");
  null_err = __real_fopen("/dev/null", "w");
  if (!records_in || !null_out || !null_err) std::abort();
  data_snapshot = take_snapshot(__awk_state_data_start, __awk_state_data_end);
  bss_snapshot = take_snapshot(__awk_state_bss_start, __awk_state_bss_end);
}

void sandbox_set_program(const uint8_t* bytes, size_t n) { fill_memfd(program_fd, bytes, n); }

void sandbox_set_records(const uint8_t* bytes, size_t n) {
  fill_memfd(records_fd, bytes, n);
  std::fseek(records_in, 0, SEEK_SET);
}

int sandbox_run(int argc, char** argv) {
  // glibc starts getopt afresh when optind is 0.
  optind = 0;
  FILE* saved_in = stdin;
  FILE* saved_out = stdout;
  FILE* saved_err = stderr;
  stdin = records_in;
  if (!show_output) {
    stdout = null_out;
    stderr = null_err;
  }
  output_bytes = 0;
  total_bytes = 0;
  volatile int status = 0;
  in_awk = true;
  int jumped = setjmp(exit_jump);
  if (jumped == 0)
    status = awk_main(argc, argv);
  else
    status = jumped - 1;
  in_awk = false;
  std::fflush(stdout);
  std::fflush(stderr);
  stdin = saved_in;
  stdout = saved_out;
  stderr = saved_err;
  release_everything();
  restore_state();
  return status;
}
