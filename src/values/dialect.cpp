// The process-wide choice between gawk's extensions and POSIX awk alone.
#include "values/dialect.h"

bool posix_mode = false;
