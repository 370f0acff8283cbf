// Whether gawk's extensions that no table row marks are on.
#pragma once

// The extensions inside POSIX builtins: match's array argument, split's
// separators argument and printf's positional arguments (%1$s). The words
// only gawk knows are marked CODE_GAWK or SPECIAL_GAWK in their rows
// instead. This is the one place that reads the --posix switch: once the
// switch exists, it answers !posix_mode.
inline bool gawk_extensions_on() { return true; }
