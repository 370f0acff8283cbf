// Named files, pipes and standard streams: lookup, buffered output, flush and close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "values/cell.h"

// Capacity of each output stream's buffer.
constexpr int32_t OUTPUT_BUFFER_SIZE = 65536;

// One file, command or standard stream that the program named. One zeroed
// allocation; every pointer is owned by the record.
//
// Output goes through out_buf and is written with write(2) to fd, never
// through the stdio buffer of file, which only serves to open and close the
// handle. Input is read with read(2) from fd into block_buf (see input.h).
// Invariants: 0 <= read_pos <= data_end <= block_cap and block_buf[data_end]
// is a NUL when block_buf exists; 0 <= out_len < out_cap or out_cap == 0.
struct stream {
  stream* next;            // next record in stream_list
  char* name;              // the name the program used (file name or command text)
  FILE* file;              // from fopen, popen or a standard handle; null when none
  int fd;                  // fileno(file), -1 when there is no handle
  char mode;               // 'r', 'w' or 'a': first character of the opening mode
  uint8_t is_file;         // 1: fopen or standard handle (fclose); 0: popen (pclose)
  uint8_t is_tty;          // isatty(fd) when the handle was attached
  uint8_t permanent;       // the four standard streams: never closed
  uint8_t flush_each_statement;  // terminal or standard error: flushed after every print

  // Input side, used by the record reader.
  char* block_buf;         // block_cap + 1 bytes, allocated on first read
  int32_t block_cap;
  int32_t read_pos;        // first byte not yet consumed
  int32_t data_end;        // one past the last byte read
  uint8_t at_eof;          // a read returned 0 or failed: nothing more comes from fd
  int read_errno;          // errno of a failed read; 0 when none
  // CSV input: 0 until the start of the current file has been looked at for
  // a byte order mark; the CSV records cut from it so far (for messages).
  uint8_t csv_started;
  int64_t csv_records;

  // Output side.
  char* out_buf;           // out_cap bytes; null until the first write
  int32_t out_len;         // bytes waiting in out_buf
  int32_t out_cap;
};

// Newest first; the four standard streams are registered first, so they sit
// at the tail. A name has at most one reading stream (mode 'r') and one
// writing stream ('w' or 'a', a file or a command): in each direction a name
// stays bound to its first opening until close. A read never goes to a
// writing stream, and a write goes to a reading one only for the standard
// input names, where it fails.
extern stream* stream_list;
// "/dev/stdout": the destination of print and printf without redirection.
extern stream* stdout_stream;
// All zero, never in the list: what get_stream gives for a source that cannot
// be read (so getline yields -1).
extern stream null_stream;

// Allocates a record for an open handle, links it at the head of stream_list.
// Output-capable records ('w', 'a') get their buffer at once.
stream* register_stream(const char* name, FILE* file, char mode, bool is_file, bool permanent);
// Registers "-", "/dev/stdin", "/dev/stdout", "/dev/stderr" in that order and
// sets stdout_stream. Does nothing when already done.
void streams_init();

// The stream named by the cell's text (a cell that is not a string is
// converted with to_str; the caller pops the cell) for the direction of mode: a read ("r") finds the name's reading
// stream, a write ("w", "a") its writing stream, whatever kind or mode that
// was opened with. When the name has none in that direction:
// - a read from a name open only for writing gives &null_stream;
// - a write to a standard input name ("-", "/dev/stdin") gives that
//   standard stream, on which the write then fails;
// - otherwise the name is opened with fopen (is_file) or popen (after
//   flushing standard output and standard error), beside any stream of the
//   other direction. A failed read-open gives &null_stream; a failed
//   write-open is fatal "cannot open '%s'".
stream* get_stream(cell* name, bool is_file, const char* mode);

// Appends bytes to the stream's output. A write that fails is fatal
// ("write error on %s: %s"); a write into a closed pipe raises SIGPIPE with
// its default action.
void stream_write_slow(stream* s, const char* bytes, size_t n);
inline void stream_write(stream* s, const char* bytes, size_t n) {
  if (n < (size_t)(s->out_cap - s->out_len)) {
    std::memcpy(s->out_buf + s->out_len, bytes, n);
    s->out_len += (int32_t)n;
    return;
  }
  stream_write_slow(s, bytes, n);
}
inline void stream_write_text(stream* s, const char* text) { stream_write(s, text, std::strlen(text)); }

// Writes out what is buffered; a failure is fatal as in stream_write.
void stream_flush(stream* s);
// Called after every print or printf statement (and the default action) with
// the stream it wrote to: terminals and standard error are flushed here.
inline void stream_statement_done(stream* s) {
  if (s->flush_each_statement && s->out_len > 0) stream_flush(s);
}

// The close builtin: closes the name's writing stream, then its reading
// stream. Each gives 0 or -1 for a file (-1 also when buffered output could
// not be written), the command's status for a pipe (see
// wait_status_result); the result is the writing stream's when that is not
// 0, else the reading stream's, so 0 when every stream of the name closed
// cleanly; -1 when no non-standard stream has that name. Buffered input is
// dropped. Standard output and standard error are written out before a
// command is waited for, since it may write to them as it ends.
int close_stream(const char* name);
// ERRNO := text, the description of the last failure the program can see
// (an input that cannot be opened or read, a close that fails).
void errno_var_set(const char* text);
// Closes every non-standard stream, newest first (pipes are waited for).
void close_all_streams();
// The fflush builtin: name_or_null null (no argument) or an empty text
// flushes every stream, giving -1 if any flush failed; a name flushes the
// streams of that name: 0, or -1 when a flush failed or no stream has that
// name.
int flush_builtin(cell* name_or_null);
// Writes out standard output and standard error (before system and before
// starting a command), so the user's output keeps its order.
void flush_standard_streams();
// End of the run: flushes the standard streams, closes the non-standard
// ones (newest first) and flushes the standard ones again. A write, flush
// or close failure seen anywhere during the run and not yet reported (one
// that close or fflush only returned as -1) then ends the process:
// "write error on %s: %s", status 2.
void streams_finish();
// Before a fatal exit: writes every buffered byte, ignoring errors. Safe to
// call from inside a failing write.
void streams_flush_on_fatal();
