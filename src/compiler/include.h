// Program source files and the top-level directives: finding a named file
// (the name as given, then AWKPATH), the table of the files read (by device
// and inode) that reads an included file once, @include, @load and
// @namespace.
#pragma once

#include <cstdint>
#include <cstdio>

// AWKPATH when the environment has none (or an empty one).
constexpr const char* AWKPATH_DEFAULT = ".:/usr/local/share/awk:/usr/share/awk";

// Forgets every source file and extension of an earlier compile.
void sources_reset();

// Opens the program file of a -f option. "-" is standard input; any other
// name is searched for (see source_search). *path is the name for messages:
// as given, or the path the search found. A file given twice is read twice.
// Fatal "Can't open %s" (with the name as given) when nothing can be
// opened, and "cannot include '%s' and use it as a program file" when the
// file has been included.
FILE* source_open_program(const char* name, const char** path);

// Opens a file to include (-i, --include, @include), searched for as
// source_search does, or returns null when there is nothing to read: for
// "inplace" (the built-in extension, loaded) and for a file included
// before, by any path to it. *include is the file's entry, for
// source_include_opened. from is the source of the @include directive, 0
// for the command line. Fatal, naming the file: one that cannot be found,
// opened or read ("can't open source file '%s': %s"), one that includes
// itself through from and the sources that included it ("include cycle:
// ..."), and a -f program file. The messages of a directive name its
// position (diag_pos); an empty name there is only a warning.
FILE* source_open_include(const char* name, const char** path, int32_t* include, int32_t from);
// The included file that source_open_include gave as entry include is read
// as program source number source, included from the source from.
void source_include_opened(int32_t source, int32_t include, int32_t from);

// Loads a built-in extension: "ordchr" (ord and chr become builtins) or
// "inplace" (in-place editing, runtime/inplace.h). Fatal for any other name
// and, under --sandbox, for every name; positioned as above.
void load_extension(const char* name, bool positioned);

// At the top level, the current token an @include, @load or @namespace:
//   directive string (newline | ';')
// The directive takes effect before the token after it is read; a file
// included is read next, from the token after the terminator on.
void parse_directive();
