// What the main chain's rules ask of a record, read from its code as
// compiled.
#pragma once

#include <cstdint>

struct compiled_regex;

// When every rule of the main chain that starts at start is a regex
// constant matched against the record, with or without an action
// (/text/ { ... }), and each regex is a pure literal, writes the regexes
// in rule order to out[0..n-1] and returns n (at most max); 0 otherwise,
// and for ranges, rules without a pattern or any other pattern. A record
// that holds none of the literals then runs no action at all.
int main_rule_literals(int32_t start, const compiled_regex** out, int max);
