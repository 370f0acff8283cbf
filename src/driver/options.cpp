// Command line: options, the program text and the compile driver.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <unistd.h>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "driver/descriptors.h"
#include "driver/driver.h"
#include "runtime/csv.h"
#include "runtime/sandbox.h"
#include "runtime/regex_translate.h"
#include "values/convert.h"

// Turns the command line into settings and lists, then compiles the program and runs it. awk_main
// reads the options in one getopt_long pass: some set global modes at once, while program sources
// and -v assignments are queued in two linked lists that keep command-line order. Whatever follows
// the options supplies the program text, when neither -f nor -e gave it, and then the operands.
// compile_and_run needs the modes settled first, and both lists must outlive it, because the lexer
// is opened on one and start-up walks the other.
const char usage_text[] =
    "Usage:\nawk [-F sepstring] [-v assignment]... program [argument...]\nor:\n"
    "awk [-F sepstring] -f progfile [-f progfile]...\n"
    "               [-v assignment]...  [argument...]\n"
    "also:\n-V show version\n-b use bytes, not characters\n-c compile only, do not run\n";

namespace {

// Walks the link pointers rather than the nodes, so an empty list and the end of a longer one are
// handled alike: the last null link is overwritten. The item's own next must already be null,
// which xzalloc sees to for the callers here.
template <typename T>
void append(T** head, T* item) {
  while (*head) head = &(*head)->next;
  *head = item;
}

// Codes of the long options without a letter of their own.
enum { OPT_VERSION = 256, OPT_HELP, OPT_INCLUDE };

// getopt_long takes each with its argument after "=" or as the next word,
// and an unambiguous prefix of the name for the name.
const option long_options[] = {
    {"csv", no_argument, nullptr, 'k'},
    {"posix", no_argument, nullptr, 'P'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"help", no_argument, nullptr, OPT_HELP},
    {"file", required_argument, nullptr, 'f'},
    {"field-separator", required_argument, nullptr, 'F'},
    {"assign", required_argument, nullptr, 'v'},
    {"source", required_argument, nullptr, 'e'},
    {"include", required_argument, nullptr, OPT_INCLUDE},
    {"load", required_argument, nullptr, 'l'},
    {"sandbox", no_argument, nullptr, 'S'},
    {"characters-as-bytes", no_argument, nullptr, 'b'},
    {nullptr, 0, nullptr, 0},
};

// What --help writes after the usage text.
const char options_text[] =
    "\nOptions (a long option may be shortened while it stays unambiguous):\n"
    "  -F fs, --field-separator=fs   the field separator FS\n"
    "  -f file, --file=file          program text from file (AWKPATH is searched)\n"
    "  -e text, --source=text        program text; -f and -e mix, in order\n"
    "  -v var=value, --assign=var=value\n"
    "                                assign to var before the program starts\n"
    "  -i file, --include=file       include a source file once (AWKPATH is\n"
    "                                searched); -i inplace edits files in place\n"
    "  -i mode                       CSV or TSV input when the first word is csv\n"
    "                                or tsv: csv|tsv [separator=C] [comment=C]\n"
    "                                [header]\n"
    "  -k, --csv                     CSV input: the same as -i csv\n"
    "  -H                            the first record of each file names the fields\n"
    "  -o mode                       CSV or TSV output: csv|tsv [separator=C]\n"
    "  -l name, --load=name          load a built-in extension: inplace or ordchr\n"
    "  -S, --sandbox                 no system(), no redirection, no input files\n"
    "                                but the operands\n"
    "  -b, --characters-as-bytes     work on bytes, not characters\n"
    "  -P, --posix                   POSIX awk alone: gawk's words are ordinary\n"
    "                                names, its syntax and regex operators off\n"
    "  -c                            compile only, do not run\n"
    "  -V                            show the date and time of the build\n"
    "  --version                     show the name and version\n"
    "  --help                        show this text\n"
    "  --                            end the options\n";

// -i takes a CSV or TSV input mode when its first word is csv or tsv, a
// file to include otherwise.
bool is_mode_string(const char* text) {
  // The whole first word has to match: "csv header" gives n = 3 and is a mode, while "csvlib"
  // gives n = 6 and is a file to include.
  size_t n = std::strcspn(text, " \t");
  return (n == 3 && (std::strncmp(text, "csv", 3) == 0 || std::strncmp(text, "tsv", 3) == 0));
}

// Takes the result of a csv_set_*_mode call, where null means success. The message goes through
// "%s", so a percent sign in the user's text is not read as a format.
void mode_option(const char* error) {
  if (error) fatal("%s", error);
}

// Writes the text of -V, --version or --help to standard output and ends
// the process: status 0, or a write error (status 2) when the text cannot
// be written, as for any other output.
[[noreturn]] void write_text_and_exit(const char* text, const char* more = "") {
  // Cleared so that a value left by an earlier call is not reported as the cause; EIO stands in
  // when the failure sets none.
  errno = 0;
  // The flush belongs to the test: short text may sit in the stdio buffer, and a full disk would
  // otherwise show only during exit, too late to change the status.
  if (std::fputs(text, stdout) == EOF || std::fputs(more, stdout) == EOF ||
      std::fflush(stdout) == EOF || std::ferror(stdout)) {
    int err = errno ? errno : EIO;
    fatal("write error on %s: %s", "/dev/stdout", std::strerror(err));
  }
  std::exit(0);
}

}  // namespace

int compile_and_run(const char* fs, const char* program, progfile* files, assign_item* assigns,
                    int first_operand, int argc, char** argv, bool run_flag) {
  // Only the numeric category is taken from the environment; the conversion code is told straight
  // after the change and before the lexer opens the program.
  std::setlocale(LC_NUMERIC, "");
  convert_locale_changed();
  lexer_open(program, files);
  compile_program();
  // Checked after the whole program is parsed, so one run can report several errors; with any
  // counted, nothing is executed.
  if (error_count) fatal("%d syntax error(s)", error_count);
  // Messages of the run name a statement's line only while the machine
  // runs that statement.
  diag_pos = {0, 0};
  // Does not come back when the program set an exit status, since run_program then calls exit
  // itself.
  if (run_flag) run_program(first_operand, argc, argv, fs, assigns);
  return error_count;
}

int awk_main(int argc, char** argv) {
  reserve_standard_descriptors();
  // argv[0] is null when the process is started with an empty argument list. The name also becomes
  // ARGV[0] at start-up.
  progname = argv[0] ? argv[0] : "awk";
  const char* fs = " ";
  progfile* files = nullptr;
  assign_item* assigns = nullptr;
  bool run_flag = true;
  bool program_given = false;
  int opt;
  // The leading "+" keeps GNU getopt from permuting: options end at the
  // first operand, so options after the program text stay operands.
  while ((opt = getopt_long(argc, argv, "+F:f:v:VbckHi:o:e:l:SP", long_options, nullptr)) != -1) {
    // Stays 0 for options that add no program source; a nonzero kind makes the code after the
    // switch queue optarg.
    char kind = 0;
    switch (opt) {
      case 'F':
        // Escapes are processed in place, so the argv text itself changes.
        fs = unescape(optarg, 0);
        break;
      case 'f':
      case 'e':
        kind = opt == 'f' ? SOURCE_FILE : SOURCE_TEXT;
        // Includes and loads leave this false: with -i lib alone, the first operand is still the
        // program text.
        program_given = true;
        break;
      case OPT_INCLUDE:
        kind = SOURCE_INCLUDE;
        break;
      case 'l':
        kind = SOURCE_LOAD;
        break;
      case 'S':
        sandbox_mode = true;
        break;
      case 'v': {
        assign_item* a = static_cast<assign_item*>(xzalloc(sizeof(assign_item)));
        // Points into argv without a copy, so only the node is freed later. Start-up applies the
        // list after setting FS from fs, so -v FS=: wins over -F wherever each stands.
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
        regex_gawk_operators = false;
        break;
      case 'i':
        if (is_mode_string(optarg))
          mode_option(csv_set_input_mode(optarg));
        else
          kind = SOURCE_INCLUDE;
        break;
      case 'o':
        mode_option(csv_set_output_mode(optarg));
        break;
      case OPT_VERSION:
        // No break is needed here or in the next case, as the call does not return.
        write_text_and_exit("auk " AWK_VERSION "\n");
      case OPT_HELP:
        write_text_and_exit(usage_text, options_text);
      default:
        // getopt_long returns '?' for an unknown option, an ambiguous prefix or a missing
        // argument.
        fatal("Option error.\n%s", usage_text);
    }
    if (kind) {
      progfile* f = static_cast<progfile*>(xzalloc(sizeof(progfile)));
      // Holds program text rather than a file name when kind is SOURCE_TEXT. One list serves all
      // the kinds, so their order on the command line is kept.
      f->name = optarg;
      f->kind = kind;
      append(&files, f);
    }
  }
  const char* program = nullptr;
  if (!program_given) {
    if (optind >= argc) fatal("No program string.\n%s", usage_text);
    // Steps past the program text so that optind names the first operand: for awk -v x=1 prog
    // data, optind goes from 3 to 4 and data becomes ARGV[1].
    program = argv[optind++];
  }
  // Must follow the step above, or the program text would be noted as an operand.
  if (sandbox_mode) sandbox_note_operands(optind, argc, argv);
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
