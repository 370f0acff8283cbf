// Namespaces: which names a name without "::" stands for, set per program
// source by @namespace.
#pragma once

#include <cstdint>

// The namespace that names without "::" belong to in the source being read,
// or null for awk, the namespace of the globals. Every source starts in
// awk; "@namespace "name"" sets it up to the source's end (an included
// file's namespace ends with it, and the includer's goes on after it).
//
// In a namespace other than awk, a name without "::" stands for
// "namespace::name" unless it is all upper case letters (NR, FOO), which
// stay global; keywords and builtins stay what they are. "ns::name" names
// a name of any namespace and "awk::name" the global name (the lexer makes
// those texts, see tok_text).
extern const char* current_namespace;

void namespace_reset();
inline const char* namespace_save() { return current_namespace; }
inline void namespace_restore(const char* saved) { current_namespace = saved; }

// The directive @namespace "name": a counted error when the name is no
// identifier ("namespace name '%s' must meet identifier naming rules") or a
// keyword or builtin ("using reserved identifier '%s' as a namespace is not
// allowed"), which leave the namespace as it was; else it becomes the
// current one when apply (false when the directive ended its source).
void namespace_set(const char* name, bool apply);

// Whether the len characters of text are a keyword or a standard builtin:
// words that no part of a qualified name can be. gawk's own builtins
// (CODE_GAWK) are builtins in awk only: in another namespace their words
// are names of that namespace, "awk::gensub" is the builtin, and
// "q::gensub" a name; only @namespace refuses them too. An extension's
// function not loaded (see ordchr_loaded) is no builtin at all.
bool reserved_name(const char* text, int32_t len);
