// Resource bound for regular expressions: how much the platform's compiler
// would build for a pattern, estimated before it is asked to.
#pragma once

#include <cstdint>

// The platform compiles a repeated part by copying it (x+ is x followed by
// x*, x{n,m} is m copies of x of which m - n are optional), nests repetition
// operators stacked on one part, and recurses as deeply as the groups nest.
// So a short pattern can demand memory exponential in its length (x+++...,
// ((x+)+)+..., x??...?), time quadratic in the parts that may match empty
// after expansion (x{1,30000}, (x?){30000}) or in the alternatives of one
// alternation (15000 of them take 1.5 GB), or a recursion deeper than the stack
// ((((...)))). A pattern passes when it stays within four limits:
//   copies: atoms after expansion;
//   optional: parts after expansion that may match the empty string;
//   branches: alternatives of one alternation;
//   depth: nesting of parentheses.
// Each operator stacked after the first on one part doubles the first two.
// The limits lie well beyond patterns written by hand and keep the
// platform's compile within about 130 MB (what 16384 atoms or 2048
// alternatives of one alternation take).
constexpr double REGEX_MAX_COPIES = 16384;
constexpr double REGEX_MAX_OPTIONAL = 1024;
constexpr int32_t REGEX_MAX_BRANCHES = 2048;
constexpr int32_t REGEX_MAX_DEPTH = 1000;

// Whether the ERE text exceeds one of the limits above. The estimate only
// needs the pattern's structure: brackets, escapes, groups, alternation and
// the repetition operators; malformed parts count as plain characters.
bool regex_too_big(const char* text);
