// The process-wide choice between gawk's extensions and POSIX awk alone.
#include "base/gawk_mode.h"

bool posix_mode = false;
