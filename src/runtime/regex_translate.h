// Regex text as the program writes it, turned into the text the platform's
// compiler reads: inside a bracket expression a backslash escapes the next
// character.
#pragma once

// The platform reads a backslash inside a bracket expression as a member
// and ends the bracket at the first ']' after its first member. A program
// writes \c there for the character c ([\]], [0\-9], [\.], [\\]), and the
// string escapes (\t, \n, octal, \x) for their bytes. The translation
// rewrites each bracket expression that holds a backslash into one with the
// same members in places where the platform reads them literally: ']'
// first, '[' and '^' after the other members, '-' last, a range end that
// the platform would read as syntax where it stands as the collating
// symbol [.c.]; a bracket whose only member is '^' becomes \^. Escapes
// outside brackets, and bracket expressions without a backslash, are
// copied unchanged. A text whose string escapes were processed already
// (regex literals, dynamic regexes) must have a backslash that one of them
// produced written as \\; a separator text, which has had none processed,
// gets them here inside brackets.
//
// Invariant: every pattern is compiled, analysed for its literal and run
// by the DFA from the result, so they all read the same members. A bracket
// left open (its escape-aware end missing) translates to "[]" and one with a
// range end that starts another range to "[b-a]", so that the platform
// rejects them with its own reason.
//
// Outside brackets the gawk operators become the platform's: \y a word
// boundary (\b), \B, \< and \> as they are, \w and \W as they are (a
// pattern holding one of these six is a word pattern, see
// regex_word_pattern), \s and \S the bracket expressions [[:space:]] and
// [^[:space:]], \` and \' the anchors ^ and $ (which in awk anchor only
// at the ends of the text). The platform's \w counts letters, digits and
// '_' as word characters, UTF-8 letters too where the pattern is compiled
// for UTF-8 text.
//
// Returns the translated text (xmalloc; the caller frees it).
char* regex_translate(const char* text);

// Whether the gawk operators are read as such; --posix clears it (the one
// place the posix mode reaches the regexes), and then \y, \s ... stand
// for their characters as before.
extern bool regex_gawk_operators;
