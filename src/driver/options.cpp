// Command line: options, the program text and the compile driver.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "driver/descriptors.h"
#include "driver/driver.h"
#include "values/convert.h"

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

}  // namespace

int compile_and_run(const char* fs, const char* program, progfile* files, assign_item* assigns,
                    int first_operand, int argc, char** argv, bool run_flag) {
  std::setlocale(LC_NUMERIC, "");
  convert_locale_changed();
  lexer_open(program, files);
  compile_program();
  if (error_count) fatal("%d syntax error(s)", error_count);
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
  // The leading "+" keeps GNU getopt from permuting: options end at the
  // first operand, so options after the program text stay operands.
  while ((opt = getopt(argc, argv, "+F:f:v:Vbc")) != -1) {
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
      case 'V':
        std::printf("<%s %s>\n", AWK_BUILD_DATE, AWK_BUILD_TIME);
        std::exit(0);
      case 'b':
        bytes_mode = true;
        break;
      case 'c':
        run_flag = false;
        break;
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
