// Command line: options, the program text and the compile driver.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <unistd.h>

#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "driver/descriptors.h"
#include "driver/driver.h"
#include "runtime/csv.h"
#include "values/convert.h"
#include "values/dialect.h"

const char usage_text[] =
    "Usage:\nawk [-F sepstring] [-v assignment]... program [argument...]\nor:\n"
    "awk [-F sepstring] -f progfile [-f progfile]...\n"
    "               [-v assignment]...  [argument...]\n"
    "also:\n-V show version\n-b use bytes, not characters\n-c compile only, do not run\n";

namespace {

template <typename T>
void append(T** head, T* item) {
  while (*head) head = &(*head)->next;
  *head = item;
}

// Codes of the long options without a letter of their own.
enum { OPT_VERSION = 256, OPT_HELP };

const option long_options[] = {
    {"csv", no_argument, nullptr, 'k'},
    {"posix", no_argument, nullptr, 'P'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"help", no_argument, nullptr, OPT_HELP},
    {nullptr, 0, nullptr, 0},
};

// getopt_long also takes an unambiguous prefix of a long option; only the
// whole word is one here. word is the argument getopt_long just used.
void check_long_word(const char* word, int index) {
  if (std::strncmp(word, "--", 2) == 0 && std::strcmp(word + 2, long_options[index].name) != 0) {
    std::fprintf(stderr, "%s: unrecognized option '%s'\n", progname, word);
    fatal("Option error.\n%s", usage_text);
  }
}

void mode_option(const char* error) {
  if (error) fatal("%s", error);
}

// Writes the text of -V, --version or --help to standard output and ends
// the process: status 0, or a write error (status 2) when the text cannot
// be written, as for any other output.
[[noreturn]] void write_text_and_exit(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) == EOF || std::fflush(stdout) == EOF || std::ferror(stdout)) {
    int err = errno ? errno : EIO;
    fatal("write error on %s: %s", "/dev/stdout", std::strerror(err));
  }
  std::exit(0);
}

}  // namespace

int compile_and_run(const char* fs, const char* program, progfile* files, assign_item* assigns,
                    int first_operand, int argc, char** argv, bool run_flag) {
  std::setlocale(LC_NUMERIC, "");
  convert_locale_changed();
  lexer_open(program, files);
  compile_program();
  if (error_count) fatal("%d syntax error(s)", error_count);
  // Messages of the run name a statement's line only while the machine
  // runs that statement.
  diag_pos = {0, 0};
  if (run_flag) run_program(first_operand, argc, argv, fs, assigns);
  return error_count;
}

int awk_main(int argc, char** argv) {
  reserve_standard_descriptors();
  progname = argv[0] ? argv[0] : "awk";
  const char* fs = " ";
  progfile* files = nullptr;
  assign_item* assigns = nullptr;
  bool run_flag = true;
  int opt;
  int long_index = -1;
  // The leading "+" keeps GNU getopt from permuting: options end at the
  // first operand, so options after the program text stay operands.
  while ((opt = getopt_long(argc, argv, "+F:f:v:VbckHi:o:P", long_options, &long_index)) != -1) {
    if (long_index >= 0) check_long_word(argv[optind - 1], long_index);
    long_index = -1;
    switch (opt) {
      case 'F':
        fs = unescape(optarg, 0);
        break;
      case 'f': {
        progfile* f = static_cast<progfile*>(xzalloc(sizeof(progfile)));
        f->name = optarg;
        append(&files, f);
        break;
      }
      case 'v': {
        assign_item* a = static_cast<assign_item*>(xzalloc(sizeof(assign_item)));
        a->text = optarg;
        append(&assigns, a);
        break;
      }
      case 'V': {
        char text[128];
        std::snprintf(text, sizeof text, "<%s %s>\n", AWK_BUILD_DATE, AWK_BUILD_TIME);
        write_text_and_exit(text);
      }
      case 'b':
        bytes_mode = true;
        break;
      case 'c':
        run_flag = false;
        break;
      case 'k':
        mode_option(csv_set_input_mode("csv"));
        break;
      case 'H':
        csv_mode.header = true;
        break;
      case 'P':
        posix_mode = true;
        break;
      case 'i':
        mode_option(csv_set_input_mode(optarg));
        break;
      case 'o':
        mode_option(csv_set_output_mode(optarg));
        break;
      case OPT_VERSION:
        write_text_and_exit("auk " AWK_VERSION "\n");
      case OPT_HELP:
        write_text_and_exit(usage_text);
      default:
        fatal("Option error.\n%s", usage_text);
    }
  }
  const char* program = nullptr;
  if (!files) {
    if (optind >= argc) fatal("No program string.\n%s", usage_text);
    program = argv[optind++];
  }
  int status = compile_and_run(fs, program, files, assigns, optind, argc, argv, run_flag);
  while (files) {
    progfile* next = files->next;
    xfree(files);
    files = next;
  }
  while (assigns) {
    assign_item* next = assigns->next;
    xfree(assigns);
    assigns = next;
  }
  return status;
}
