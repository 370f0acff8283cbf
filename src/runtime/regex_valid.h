// Whether the platform's compiler surely accepts a pattern, read without
// compiling it.
#pragma once

// True when regcomp(REG_EXTENDED) is sure to accept the translated ERE
// text: ordinary bytes, '.', anchors, escapes of anything but a digit,
// repetition operators (* + ?) after an atom, a closing parenthesis or
// another operator, balanced groups, alternation, and bracket expressions
// whose ranges run upwards and whose classes are the standard names. False
// for anything else (intervals, back references, an operator first in a
// group, a bracket that does not end, other [: :], [. .] and [= =]
// elements): those patterns are compiled at once, so that a bad one is
// reported where the program gives it. The empty text is false.
bool regex_surely_valid(const char* text);
