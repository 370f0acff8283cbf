// Allocation wrappers: they never return null; exhaustion is fatal.
#pragma once

#include <cstddef>

void* xmalloc(size_t size);
void* xrealloc(void* block, size_t size);
// One zero-filled block of size bytes.
void* xzalloc(size_t size);
void xfree(void* block);
char* xstrdup(const char* text);
// A copy of text that lives until the process ends and is never freed:
// short texts are cut from shared blocks, one allocation for many (the
// names of the compile's tables).
char* keep_text(const char* text);
// size bytes, aligned for any scalar, that live until the process ends and
// are never freed, cut from the same blocks when small.
void* keep_block(size_t size);
