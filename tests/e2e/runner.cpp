// End-to-end case runner: runs every case of one .t file against an awk binary
// and reports each failure with a diff and the command that reruns it.
//
// Usage: e2e_runner AWK CASE_FILE [CASE_NAME]
// The case-file format is described in tests/e2e/README.md.
#include <fcntl.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How a case checks standard error.
enum err_check {
  ERR_DEFAULT,  // no section: empty when the expected status is 0, else unchecked
  ERR_EXACT,    // "--- err": byte for byte
  ERR_REGEX,    // "--- err~": an extended regex matching the whole stderr
};

struct fixture_file {
  std::string name;
  std::string content;
};

// One case as read from the file. Every text is already decoded: escapes
// applied, final newlines dropped where the section asked for it.
struct test_case {
  std::string name;
  int line = 0;  // line of the "===" marker
  std::string opts;
  std::string args;
  bool has_cmd = false;
  std::string cmd;
  int status = 0;
  double timeout = 10.0;
  std::vector<std::string> env;  // NAME=value, applied in order
  bool has_prog = false;
  std::string prog;
  std::string in;
  std::string out;
  err_check err_kind = ERR_DEFAULT;
  std::string err;
  std::vector<fixture_file> files;
};

// What one run of a case produced.
struct run_result {
  std::string out;
  std::string err;
  bool timed_out = false;
  bool exited = false;  // false: killed by a signal (or timed out)
  int status = 0;       // exit status, or the signal number when !exited
};

// ---------------------------------------------------------------------------
// Small text helpers

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool starts_with(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Quotes a word for /bin/sh when it holds anything but safe characters.
std::string shell_quote(const std::string& s) {
  if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789_-+./=:,@%") == std::string::npos)
    return s;
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

bool valid_env_name(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s)
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there does
// not start one (overlong forms, surrogates and values past U+10FFFF count
// as invalid).
int utf8_sequence_length(const std::string& s, size_t i) {
  unsigned char b = (unsigned char)s[i];
  int n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  uint32_t cp = b & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    unsigned char c = (unsigned char)s[i + k];
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// One line made readable and unambiguous, in the escape syntax of "-e"
// sections: backslash, control bytes, bytes that are not valid UTF-8 and
// trailing blanks are escaped, so the text can be pasted back into a case.
std::string visible(const std::string& s) {
  size_t keep_end = s.size();
  while (keep_end > 0 && s[keep_end - 1] == ' ') --keep_end;
  std::string v;
  char buf[8];
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c == '\\') {
      v += "\\\\";
    } else if (c == '\t') {
      v += "\\t";
    } else if (c == '\r') {
      v += "\\r";
    } else if (c == 0) {
      v += "\\0";
    } else if (c == ' ' && i >= keep_end) {
      v += "\\x20";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      v += buf;
    } else if (c >= 0x80) {
      int n = utf8_sequence_length(s, i);
      if (n) {
        v.append(s, i, (size_t)n);
        i += (size_t)n - 1;
      } else {
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        v += buf;
      }
    } else {
      v += (char)c;
    }
  }
  return v;
}

// ---------------------------------------------------------------------------
// Case-file parsing

// The case file being read, for "file:line: message" diagnostics.
const char* case_file = "";

[[noreturn]] void syntax(int line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", case_file, line, message.c_str());
  std::exit(2);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the escapes of a "-e" section line: \n \t \r \a \b \f \v \e, \0 (a
// NUL byte, never octal), \\ and \xHH with exactly two hex digits.
std::string decode_escapes(const std::string& s, int line) {
  std::string d;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      d += s[i];
      continue;
    }
    if (i + 1 == s.size()) syntax(line, "backslash at end of line in an -e section (write \\\\)");
    char e = s[++i];
    switch (e) {
      case 'n': d += '\n'; break;
      case 't': d += '\t'; break;
      case 'r': d += '\r'; break;
      case 'a': d += '\a'; break;
      case 'b': d += '\b'; break;
      case 'f': d += '\f'; break;
      case 'v': d += '\v'; break;
      case 'e': d += '\x1b'; break;
      case '0': d += '\0'; break;
      case '\\': d += '\\'; break;
      case 'x': {
        int hi = i + 1 < s.size() ? hex_value(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? hex_value(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) syntax(line, "\\x needs exactly two hex digits");
        d += (char)(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        syntax(line, std::string("unknown escape \\") + e + " in an -e section");
    }
  }
  return d;
}

// Splits shell words with the usual quoting: '...', "..." (where \ escapes
// " \ $ and `), and a backslash outside quotes.
std::vector<std::string> shell_words(const std::string& s, int line) {
  std::vector<std::string> words;
  std::string w;
  bool in_word = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(w);
      w.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      size_t e = s.find('\'', i + 1);
      if (e == std::string::npos) syntax(line, "unterminated ' quote");
      w.append(s, i + 1, e - i - 1);
      i = e;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= s.size()) syntax(line, "unterminated \" quote");
        if (s[i] == '"') break;
        if (s[i] == '\\' && i + 1 < s.size() && std::strchr("\"\\$`", s[i + 1])) ++i;
        w += s[i];
      }
    } else if (c == '\\') {
      if (i + 1 < s.size()) w += s[++i];
    } else {
      w += c;
    }
  }
  if (in_word) words.push_back(w);
  return words;
}

// A section being collected: its kind, flags and lines.
struct open_section {
  std::string kind;  // prog, in, out, err, err~, file
  std::string file_name;
  bool no_newline = false;
  bool escapes = false;
  int line = 0;
  std::string text;
};

void finish_section(test_case& tc, open_section& sec) {
  std::string text = sec.text;
  // prog always drops its final newline; other sections only with -n.
  if ((sec.no_newline || sec.kind == "prog") && !text.empty() && text.back() == '\n')
    text.pop_back();
  if (sec.kind == "prog") {
    if (text.find('\0') != std::string::npos)
      syntax(sec.line, "a prog section cannot hold a NUL byte; use a file section and -f");
    tc.has_prog = true;
    tc.prog = text;
  } else if (sec.kind == "in") {
    tc.in = text;
  } else if (sec.kind == "out") {
    tc.out = text;
  } else if (sec.kind == "err" || sec.kind == "err~") {
    tc.err_kind = sec.kind == "err" ? ERR_EXACT : ERR_REGEX;
    tc.err = text;
  } else {
    tc.files.push_back({sec.file_name, text});
  }
}

// Reads "--- KIND [NAME] [-n] [-e]".
open_section parse_section_header(const std::string& line, int line_no, test_case& tc,
                                  std::set<std::string>& seen) {
  std::vector<std::string> words;
  std::istringstream ws(line.substr(4));
  for (std::string w; ws >> w;) words.push_back(w);
  if (words.empty()) syntax(line_no, "section marker without a kind");
  open_section sec;
  sec.kind = words[0];
  sec.line = line_no;
  size_t first_flag = 1;
  if (sec.kind == "file") {
    if (words.size() < 2 || words[1][0] == '-') syntax(line_no, "--- file needs a file name");
    sec.file_name = words[1];
    fs::path p(sec.file_name);
    if (p.is_absolute()) syntax(line_no, "fixture file names must be relative");
    for (const fs::path& part : p)
      if (part == "..") syntax(line_no, "fixture file names must stay inside the scratch directory");
    first_flag = 2;
  } else if (sec.kind != "prog" && sec.kind != "in" && sec.kind != "out" && sec.kind != "err" &&
             sec.kind != "err~") {
    syntax(line_no, "unknown section '" + sec.kind +
                        "' (expected prog, in, out, err, err~ or file NAME; a content line "
                        "beginning with --- is written \\---)");
  }
  for (size_t i = first_flag; i < words.size(); ++i) {
    const std::string& f = words[i];
    if (f.size() < 2 || f[0] != '-') syntax(line_no, "unexpected word '" + f + "' in section marker");
    for (size_t k = 1; k < f.size(); ++k) {
      if (f[k] == 'n')
        sec.no_newline = true;
      else if (f[k] == 'e')
        sec.escapes = true;
      else
        syntax(line_no, "unknown section flag '-" + std::string(1, f[k]) + "' (expected -n or -e)");
    }
  }
  if (sec.kind == "err~" && sec.escapes)
    syntax(line_no, "err~ takes no -e: its backslashes belong to the regex");
  // err and err~ check the same stream: at most one of them.
  std::string slot = sec.kind == "err~" ? "err" : sec.kind == "file" ? "file " + sec.file_name : sec.kind;
  if (!seen.insert(slot).second)
    syntax(line_no, "duplicate section '" + slot + "' in case '" + tc.name + "'");
  return sec;
}

void parse_header_line(test_case& tc, const std::string& line, int line_no,
                       std::set<std::string>& seen_keys) {
  size_t colon = line.find(':');
  std::string key = colon == std::string::npos ? "" : trim(line.substr(0, colon));
  if (key.empty() || key.find_first_of(" \t") != std::string::npos)
    syntax(line_no, "expected 'key: value' or a '--- section' line");
  std::string value = trim(line.substr(colon + 1));
  if (key != "env" && !seen_keys.insert(key).second) syntax(line_no, "duplicate '" + key + ":'");
  if (key == "args") {
    tc.args = value;
  } else if (key == "opts") {
    tc.opts = value;
  } else if (key == "cmd") {
    if (value.empty()) syntax(line_no, "empty cmd:");
    tc.has_cmd = true;
    tc.cmd = value;
  } else if (key == "status") {
    char* end;
    long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end || v < 0 || v > 255) syntax(line_no, "status must be 0..255");
    tc.status = (int)v;
  } else if (key == "timeout") {
    char* end;
    double v = std::strtod(value.c_str(), &end);
    if (value.empty() || *end || !(v > 0 && v <= 3600)) syntax(line_no, "timeout must be 0 < N <= 3600 seconds");
    tc.timeout = v;
  } else if (key == "env") {
    for (const std::string& w : shell_words(value, line_no)) {
      size_t eq = w.find('=');
      if (eq == std::string::npos || !valid_env_name(w.substr(0, eq)))
        syntax(line_no, "env: expects NAME=value words, got '" + w + "'");
      tc.env.push_back(w);
    }
  } else {
    syntax(line_no, "unknown key '" + key + "' (expected args, opts, cmd, status, timeout or env)");
  }
}

// Reads the whole case file. Lines are cut at '\n'; a missing final newline
// counts as present.
std::vector<test_case> parse_cases(const std::string& data) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    if (nl == std::string::npos) nl = data.size();
    lines.push_back(data.substr(pos, nl - pos));
    pos = nl + 1;
  }

  std::vector<test_case> cases;
  std::set<std::string> names;
  std::set<std::string> seen_sections;
  std::set<std::string> seen_keys;
  bool in_section = false;
  open_section sec;

  auto close_case = [&]() {
    if (cases.empty()) return;
    if (in_section) finish_section(cases.back(), sec);
    in_section = false;
  };

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int line_no = (int)i + 1;
    bool marker = starts_with(line, "---") || starts_with(line, "===");
    if (marker && starts_with(line, "===")) {
      if (line.size() < 4 || line[3] != ' ')
        syntax(line_no, "a case starts with '=== NAME' (a content line beginning with === is written \\===)");
      close_case();
      test_case tc;
      tc.name = trim(line.substr(4));
      tc.line = line_no;
      if (tc.name.empty()) syntax(line_no, "case without a name");
      if (!names.insert(tc.name).second) syntax(line_no, "duplicate case name '" + tc.name + "'");
      cases.push_back(tc);
      seen_sections.clear();
      seen_keys.clear();
      continue;
    }
    if (marker) {
      if (line.size() < 4 || line[3] != ' ')
        syntax(line_no, "a section starts with '--- KIND' (a content line beginning with --- is written \\---)");
      if (cases.empty()) syntax(line_no, "section before the first '=== NAME' line");
      if (in_section) finish_section(cases.back(), sec);
      sec = parse_section_header(line, line_no, cases.back(), seen_sections);
      in_section = true;
      continue;
    }
    if (in_section) {
      std::string content = line;
      // "\---" and "\===" stand for content lines starting with the marker.
      size_t slashes = content.find_first_not_of('\\');
      if (slashes != std::string::npos && slashes > 0 &&
          (content.compare(slashes, 3, "---") == 0 || content.compare(slashes, 3, "===") == 0))
        content.erase(0, 1);
      if (sec.escapes) content = decode_escapes(content, line_no);
      sec.text += content;
      sec.text += '\n';
      continue;
    }
    // Outside sections: blank lines and comments, and keys inside a case.
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    if (cases.empty()) syntax(line_no, "expected '=== NAME' (comments start with '#')");
    parse_header_line(cases.back(), line, line_no, seen_keys);
  }
  close_case();
  return cases;
}

// ---------------------------------------------------------------------------
// Running one case

double now_seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

void set_env(std::vector<std::string>& env, const std::string& entry) {
  size_t eq = entry.find('=');
  for (std::string& e : env) {
    if (e.compare(0, eq + 1, entry, 0, eq + 1) == 0) {
      e = entry;
      return;
    }
  }
  env.push_back(entry);
}

// The inherited environment without locale settings, then LC_ALL=C, the
// case's variables and the case's own env: entries.
std::vector<std::string> case_environment(const test_case& tc, const std::string& awk,
                                          const std::string& runner) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    if (starts_with(s, "LANG=") || starts_with(s, "LANGUAGE=") || starts_with(s, "LC_")) continue;
    env.push_back(s);
  }
  set_env(env, "LC_ALL=C");
  set_env(env, "AWK=" + awk);
  set_env(env, "PROG=" + tc.prog);
  set_env(env, "OPTS=" + tc.opts);
  set_env(env, "ARGS=" + tc.args);
  set_env(env, "E2E_RUNNER=" + runner);
  for (const std::string& e : tc.env) set_env(env, e);
  return env;
}

std::string case_command(const test_case& tc) {
  if (tc.has_cmd) return tc.cmd;
  std::string c = "\"$AWK\"";
  if (!tc.opts.empty()) c += " " + tc.opts;
  if (tc.has_prog) c += " \"$PROG\"";
  if (!tc.args.empty()) c += " " + tc.args;
  return c;
}

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "e2e_runner: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(2);
}

// Runs the command in dir with stdin fed from input, collecting stdout and
// stderr until both close, then waits for the shell. The command runs in its
// own process group, which is killed at the timeout and once the shell has
// exited, so no stray child outlives its case.
run_result run_command(const std::string& command, const std::string& dir,
                       const std::vector<std::string>& env, const std::string& input,
                       double timeout) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC) || pipe2(err_pipe, O_CLOEXEC))
    die("pipe");
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};

  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) die("fork");
  if (pid == 0) {
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    execve("/bin/sh", const_cast<char* const*>(argv), envp.data());
    const char msg[] = "e2e_runner: cannot execute /bin/sh\n";
    ssize_t ignored = write(2, msg, sizeof msg - 1);
    (void)ignored;
    _exit(127);
  }
  setpgid(pid, pid);
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  run_result r;
  double deadline = now_seconds() + timeout;
  int in_fd = in_pipe[1], out_fd = out_pipe[0], err_fd = err_pipe[0];
  size_t written = 0;
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  char buf[65536];
  while (out_fd >= 0 || err_fd >= 0) {
    double left = deadline - now_seconds();
    if (left <= 0) {
      r.timed_out = true;
      break;
    }
    pollfd fds[3];
    int n = 0;
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    int ready = poll(fds, (nfds_t)n, (int)(left * 1000) + 1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      die("poll");
    }
    for (int k = 0; k < n; ++k) {
      if (!fds[k].revents) continue;
      int fd = fds[k].fd;
      if (fd == in_fd) {
        ssize_t w = write(fd, input.data() + written, input.size() - written);
        if (w > 0) written += (size_t)w;
        // A command that stops reading (EPIPE) simply gets no more input.
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
          close(in_fd);
          in_fd = -1;
        }
      } else {
        ssize_t got = read(fd, buf, sizeof buf);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got <= 0) {
          close(fd);
          if (fd == out_fd) out_fd = -1;
          else err_fd = -1;
          continue;
        }
        (fd == out_fd ? r.out : r.err).append(buf, (size_t)got);
      }
    }
  }
  // Wait for the shell without reaping it, so that its pid (the group id)
  // cannot be reused before the group is killed.
  while (!r.timed_out) {
    siginfo_t info;
    info.si_pid = 0;
    if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) break;
    if (now_seconds() >= deadline) {
      r.timed_out = true;
      break;
    }
    usleep(2000);
  }
  kill(-pid, SIGKILL);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd >= 0) close(fd);
  if (!r.timed_out) {
    r.exited = WIFEXITED(wstatus);
    r.status = r.exited ? WEXITSTATUS(wstatus) : WTERMSIG(wstatus);
  }
  return r;
}

void write_fixture(const fs::path& dir, const fixture_file& f) {
  fs::path p = dir / f.name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream os(p, std::ios::binary);
  os.write(f.content.data(), (std::streamsize)f.content.size());
  if (!os) {
    std::fprintf(stderr, "e2e_runner: cannot write fixture %s\n", p.c_str());
    std::exit(2);
  }
}

// ---------------------------------------------------------------------------
// Reporting

struct text_line {
  std::string text;
  bool newline;  // false only for a last line without its newline
  bool operator==(const text_line&) const = default;
};

std::vector<text_line> split_lines(const std::string& s) {
  std::vector<text_line> lines;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t nl = s.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back({s.substr(pos), false});
      break;
    }
    lines.push_back({s.substr(pos, nl - pos), true});
    pos = nl + 1;
  }
  return lines;
}

// Caps on what one failure prints: diff lines, and lines of a plain text.
constexpr int MAX_DIFF_LINES = 200;
constexpr int MAX_TEXT_LINES = 40;

void print_line(char tag, const text_line& l) {
  std::printf("    %c%s\n", tag, visible(l.text).c_str());
  if (!l.newline) std::printf("    \\ No newline at end\n");
}

void print_text(const std::string& s) {
  std::vector<text_line> lines = split_lines(s);
  if (lines.empty()) std::printf("    (empty)\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    if ((int)i == MAX_TEXT_LINES) {
      std::printf("    ... %zu more lines\n", lines.size() - i);
      break;
    }
    print_line(' ', lines[i]);
  }
}

// Line diff of expected (-) against actual (+) with three lines of context.
// Common head and tail are cut first; the middle is matched by longest common
// subsequence when small enough, else shown as removed then added.
void print_diff(const std::string& expected, const std::string& actual) {
  std::vector<text_line> a = split_lines(expected), b = split_lines(actual);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  size_t n = a.size() - head - tail, m = b.size() - head - tail;

  struct op {
    char tag;
    const text_line* line;
    size_t a_line, b_line;  // 1-based positions, for hunk headers
  };
  std::vector<op> ops;
  for (size_t i = 0; i < head; ++i) ops.push_back({' ', &a[i], i + 1, i + 1});
  if (n * m <= 4000000) {
    std::vector<uint32_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return lcs[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && a[head + i] == b[head + j]) {
        ops.push_back({' ', &a[head + i], head + i + 1, head + j + 1});
        ++i, ++j;
      } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
        ops.push_back({'-', &a[head + i], head + i + 1, head + j + 1});
        ++i;
      } else {
        ops.push_back({'+', &b[head + j], head + i + 1, head + j + 1});
        ++j;
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i) ops.push_back({'-', &a[head + i], head + i + 1, head + 1});
    for (size_t j = 0; j < m; ++j) ops.push_back({'+', &b[head + j], head + n + 1, head + j + 1});
  }
  for (size_t k = 0; k < tail; ++k)
    ops.push_back({' ', &a[a.size() - tail + k], a.size() - tail + k + 1, b.size() - tail + k + 1});

  if (a.empty()) std::printf("    (expected empty)\n");
  if (b.empty()) std::printf("    (actual empty)\n");
  constexpr size_t context = 3;
  std::vector<bool> shown(ops.size(), false);
  for (size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].tag == ' ') continue;
    size_t from = k >= context ? k - context : 0;
    for (size_t q = from; q < ops.size() && q <= k + context; ++q) shown[q] = true;
  }
  int printed = 0;
  for (size_t k = 0; k < ops.size(); ++k) {
    if (!shown[k]) continue;
    if (k == 0 || !shown[k - 1])
      std::printf("    @@ expected line %zu, actual line %zu @@\n", ops[k].a_line, ops[k].b_line);
    if (printed++ == MAX_DIFF_LINES) {
      std::printf("    ... diff cut here\n");
      break;
    }
    print_line(ops[k].tag, *ops[k].line);
  }
}

std::string describe_status(const run_result& r, double timeout) {
  char buf[96];
  if (r.timed_out)
    std::snprintf(buf, sizeof buf, "timed out after %g s (killed)", timeout);
  else if (!r.exited)
    std::snprintf(buf, sizeof buf, "killed by signal %d (%s)", r.status, strsignal(r.status));
  else
    std::snprintf(buf, sizeof buf, "%d", r.status);
  return buf;
}

// Whole-text match of an extended regex; the text may hold NUL bytes.
bool regex_matches_whole(const std::string& pattern, const std::string& text, std::string* error) {
  regex_t re;
  int rc = regcomp(&re, ("^(" + pattern + ")$").c_str(), REG_EXTENDED);
  if (rc != 0) {
    char buf[256];
    regerror(rc, &re, buf, sizeof buf);
    *error = buf;
    return false;
  }
  regmatch_t m[1];
  m[0].rm_so = 0;
  m[0].rm_eo = (regoff_t)text.size();
  bool ok = regexec(&re, text.c_str(), 1, m, REG_STARTEND) == 0 && m[0].rm_so == 0 &&
            (size_t)m[0].rm_eo == text.size();
  regfree(&re);
  return ok;
}

// Runs one case; prints its failure report and returns whether it passed.
bool run_case(const test_case& tc, const std::string& file, const std::string& awk,
              const std::string& runner, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/e2e.XXXXXX";
  std::vector<char> dir_buf(templ.begin(), templ.end());
  dir_buf.push_back(0);
  if (!mkdtemp(dir_buf.data())) die("mkdtemp " + templ);
  std::string dir = dir_buf.data();
  for (const fixture_file& f : tc.files) write_fixture(dir, f);

  run_result r = run_command(case_command(tc), dir, case_environment(tc, awk, runner), tc.in, tc.timeout);

  bool status_ok = !r.timed_out && r.exited && r.status == tc.status;
  bool out_ok = r.out == tc.out;
  bool err_ok = true;
  bool err_checked = true;
  std::string regex_error;
  if (tc.err_kind == ERR_EXACT)
    err_ok = r.err == tc.err;
  else if (tc.err_kind == ERR_REGEX)
    err_ok = regex_matches_whole(tc.err, r.err, &regex_error);
  else if (tc.status == 0)
    err_ok = r.err.empty();
  else
    err_checked = false;
  bool pass = status_ok && out_ok && err_ok;

  if (!pass) {
    std::printf("FAIL %s:%d: %s\n", file.c_str(), tc.line, tc.name.c_str());
    if (!status_ok)
      std::printf("  status: expected %d, got %s\n", tc.status, describe_status(r, tc.timeout).c_str());
    if (!out_ok) {
      std::printf("  stdout (- expected, + actual):\n");
      print_diff(tc.out, r.out);
    }
    if (!err_ok && tc.err_kind == ERR_REGEX) {
      if (!regex_error.empty())
        std::printf("  stderr regex does not compile: %s\n", regex_error.c_str());
      else
        std::printf("  stderr does not match the regex:\n");
      print_text(tc.err);
      std::printf("  actual stderr:\n");
      print_text(r.err);
    } else if (!err_ok) {
      std::printf("  stderr (- expected, + actual):\n");
      print_diff(tc.err, r.err);
    } else if (!err_checked && !r.err.empty()) {
      std::printf("  stderr (not checked):\n");
      print_text(r.err);
    }
    std::printf("  rerun: %s %s %s %s\n", shell_quote(argv[0]).c_str(), shell_quote(argv[1]).c_str(),
                shell_quote(argv[2]).c_str(), shell_quote(tc.name).c_str());
  }
  if (std::getenv("E2E_KEEP")) {
    std::printf("  kept %s for '%s'\n", dir.c_str(), tc.name.c_str());
  } else {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return pass;
}

std::string runner_path(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  return fs::absolute(argv0, ec).string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: e2e_runner AWK CASE_FILE [CASE_NAME]\n");
    return 2;
  }
  // A command that stops reading its input must not kill the runner.
  signal(SIGPIPE, SIG_IGN);

  std::error_code ec;
  std::string awk = fs::absolute(argv[1], ec).string();
  if (ec || access(awk.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "e2e_runner: cannot execute %s\n", argv[1]);
    return 2;
  }
  std::string file = argv[2];
  std::ifstream is(file, std::ios::binary);
  if (!is) {
    std::fprintf(stderr, "e2e_runner: cannot read %s\n", file.c_str());
    return 2;
  }
  std::stringstream data;
  data << is.rdbuf();

  case_file = argv[2];
  std::vector<test_case> cases = parse_cases(data.str());
  if (cases.empty()) {
    std::fprintf(stderr, "%s: no cases\n", file.c_str());
    return 2;
  }

  // A filter names one case exactly; failing that, it selects the cases
  // whose names contain it.
  std::vector<const test_case*> selected;
  if (argc == 4) {
    for (const test_case& tc : cases)
      if (tc.name == argv[3]) selected.push_back(&tc);
    if (selected.empty())
      for (const test_case& tc : cases)
        if (tc.name.find(argv[3]) != std::string::npos) selected.push_back(&tc);
    if (selected.empty()) {
      std::fprintf(stderr, "%s: no case matches '%s'\n", file.c_str(), argv[3]);
      return 2;
    }
  } else {
    for (const test_case& tc : cases) selected.push_back(&tc);
  }

  std::string runner = runner_path(argv[0]);
  char* report_argv[3] = {argv[0], argv[1], argv[2]};
  int passed = 0, failed = 0;
  for (const test_case* tc : selected) {
    if (run_case(*tc, file, awk, runner, report_argv))
      ++passed;
    else
      ++failed;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
