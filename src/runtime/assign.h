// Assignments from the command line: -v name=value and name=value operands.
#pragma once

// True when text is a non-empty ASCII name: a letter or underscore, then
// letters, digits and underscores; or two such names joined by "::" (a
// name of a namespace, awk::name being the global name).
bool is_var_name(const char* text);

// Sets the global variable name (fatal "Invalid variable name '%s'" for a bad
// name) to value after escape processing, as a string that may count as a
// number. Returns 1, or 0 when the program has no such global (nothing
// changes). Fatal "-v assignment to array" for an array. No record side
// effect follows, even for NF or a field-related variable.
int assign_var(const char* name, const char* value);

// An operand of the form name=value with a valid name is applied with
// assign_var and gives 1 (whether or not the variable exists); anything else
// (no '=', or a bad name as in 1x=2, =x, a.b=c) is a file name and gives 0.
// The operand is not modified.
int operand_assignment(const char* operand);

// A -v option's text: split at the first '=' (fatal "bad -v assignment
// format" when there is none) and given to assign_var.
void apply_v_assignment(const char* text);
