// The time builtins: systime, strftime and mktime, over the C library's
// clock, time-zone conversions and strftime.
#pragma once

#include "base/rcstr.h"
#include "values/cell.h"

// Seconds since the epoch, a whole number.
double time_now();
// strftime([format [, timestamp [, utc]]]) over the argc cells at args: the
// C library's strftime of the local time of timestamp (default: now), or of
// UTC when utc is true; the default format is "%a %b %e %H:%M:%S %Z %Y".
// The timestamp is truncated toward zero; one the C library cannot convert
// (NaN, infinities, years beyond its range) gives the empty text. The
// buffer grows until the whole text fits, up to a ceiling of 64 MiB plus
// 64 bytes per format byte, past which the run ends with the fatal
// "strftime result too long". NUL bytes in the format are copied through.
rcstr* time_format(cell* args, int argc);
// mktime(spec): the local time "YYYY MM DD HH MM SS [DST]" as seconds since
// the epoch, out-of-range parts normalised by the C library's mktime (month
// 13 is January of the next year); DST above 0 means summer time, 0
// standard time, below 0 or absent: as the zone's rules say. -1 when spec
// does not begin with six integers that fit the C library's fields, or when
// mktime fails. With utc (mktime's second argument true) the time is read
// as UTC and DST is ignored.
double time_from_spec(cell* spec, bool utc = false);
