// Input records: the ARGV walk, cutting records by RS, and every getline form.
#pragma once

#include <cstdint>

#include "runtime/fields.h"
#include "runtime/streams.h"
#include "values/cell.h"

struct compiled_regex;

// First capacity of a stream's block buffer; it grows by half whenever a
// record does not fit.
constexpr int32_t INPUT_BLOCK_SIZE = 65536;
// A regex separator match is trusted only when it ends more than this many
// bytes before the end of the data read so far, or when the input has ended:
// a separator such as \n+ could still grow with more data.
constexpr int32_t RS_MARGIN = 1023;
// Largest block buffer: a record in it fits in a string.
constexpr int32_t INPUT_BLOCK_MAX = RCSTR_MAX_LEN;

// getline kinds (the codes of the plain, "< file" and "cmd |" forms).
constexpr int GETLINE_MAIN = 1;
constexpr int GETLINE_FILE = 29;
constexpr int GETLINE_COMMAND = 49;

// The main input: outside stream_list, so close cannot reach it. No handle
// until the first main-input read; named after the current operand, or
// "<stdin>". Made by input_init.
extern stream* main_input;
// The record the last read_record produced: record bytes followed by a NUL,
// inside the stream's block buffer; valid until the next read from that
// stream.
extern char* last_record;
// In CSV input mode, the fields of last_record as the reader found them:
// CSV spans (see csv_scanner) of last_record, 1..last_record_nf. Valid as
// long as last_record.
extern const field_span* last_record_fields;
extern int32_t last_record_nf;
// The last ARGV index examined (0 before the walk starts).
extern int64_t argv_index;
// File operands opened so far (standard input chosen by default not counted).
extern int32_t file_operands_used;
// Set when the walk has run out of operands (or standard input has ended).
extern bool input_exhausted;
// Set when the program names RT: only then is RT set for each record read.
extern bool rt_live;
// A copy, as a string, of the ARGV element examined last.
extern cell current_operand;

// What the file rules of the program did (file_rules_hook's result).
enum file_rules_result { FILE_RULES_DONE, FILE_RULES_NEXTFILE, FILE_RULES_EXIT };
// The BEGINFILE (begin true) or ENDFILE rules of the program, run by the
// walk; null when it has none of either. BEGINFILE rules run before a file
// operand (or standard input) is read, with FILENAME and ARGIND naming it,
// FNR 0 and ERRNO empty, or ERRNO the reason when it cannot be opened;
// ENDFILE rules after its last record, as the walk leaves it, also by
// nextfile. A file whose BEGINFILE rules did nextfile is not read; one
// that cannot be opened is then skipped without its ENDFILE rules, and is
// fatal as before when they did not. After FILE_RULES_EXIT the walk reads
// nothing more: the caller ends the run as exit does.
extern int (*file_rules_hook)(bool begin);

// Makes (or resets) main_input and the walk state.
void input_init();

// Next file operand from ARGV (reading ARGC and ARGV afresh), applying and
// skipping name=value operands and skipping empty elements; null when none.
// The text stays valid until the next call.
const char* next_file_operand();
// Moves the main input to the next operand (or standard input). 1 when a new
// input is open, 0 when there is none. Fatal "can't open %s" when an operand
// cannot be opened. Also the action of nextfile.
int open_next_input();

// Cuts the next record from s by the current RS: the empty RS is paragraph
// mode, one character (one byte under -b) stands for itself, anything longer
// is an extended regular expression. Returns the record length and sets
// last_record, or -1 at end of input or after a read error (then
// s->read_errno is non-zero, and stays so).
int32_t read_record(stream* s);
// Paragraph mode (RS empty): leading empty lines are skipped, one or more
// empty lines end a record, a final newline is dropped.
int32_t read_paragraph(stream* s);
// As read_record over the main input, moving on through the operands; -1
// when they are all read. A read error is fatal "read error on %s: %s".
int32_t read_main_record();
// Plain getline into a variable in two steps, so that the caller can find
// the variable after the file rules have run: the next main record (left
// in last_record; its length, or -1 when none), then storing it in target
// as a string that may count as a number, counted in NR and FNR.
int32_t getline_main_read();
void getline_main_store(cell* target, int32_t n);
// The main loop's step and plain getline: reads a main record into $0 (split
// by FS) and counts it in NR and FNR. Returns as read_main_record.
int32_t getline_main();
// Reads the rest of the main input for a program without rules, as a loop
// of getline_main would: every record counted in NR and FNR, operands
// walked, $0 left holding the last record. With a one-byte RS the records
// of a buffered block are counted at once and only the last of each block
// is made $0.
void read_main_rest();
// The most regexes skip_unmatched_records takes.
constexpr int SKIP_REGEX_MAX = 8;
// For a program whose every rule is a regex matched against the record
// (res[0..n-1], each a pure literal): moves the main input past the whole
// records of its buffer that hold no match of any, counting them in NR and
// FNR as reading them would. When every buffered record is passed, the last
// one is made $0 (the next read may find no other). Does nothing where it
// cannot tell (CSV, header mode, an RS of more than one byte, a literal
// holding the RS byte, more than SKIP_REGEX_MAX regexes).
void skip_unmatched_records(const compiled_regex* const* res, int n);
// The getline operation of the given kind on s (ignored for GETLINE_MAIN).
// Without a target the record goes to $0 (NR and FNR count only main-input
// records); with one it is stored there as a string that may count as a
// number, and for the main input NR and FNR count it. Returns 1 when a
// record was read, 0 at end of input, -1 when s has no open handle, is not
// open for reading, or a read from it failed (nothing is set then). When the
// target is a field or NF the caller runs field_assigned afterwards.
int do_getline(int kind, stream* s, cell* target);

// The input position that ends the first line of a fatal message of the run
// (input_position_hook): " (FILENAME=name FNR=n)" with the values of the two
// variables once FNR is above 0, else nothing. Written as snprintf writes.
int input_position_text(char* buf, size_t cap);
