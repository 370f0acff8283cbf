// Standard descriptors: keeping 0, 1 and 2 taken for the whole run.
#pragma once

// A standard descriptor that is closed when the process starts would be
// handed out by the next open, and output meant for standard output would
// then land in that file. Each closed one gets /dev/null opened the wrong
// way round (write-only for 0, read-only for 1 and 2), so it stays taken
// and every use of it still fails with EBADF, as on a closed descriptor.
// Called first thing at start-up.
void reserve_standard_descriptors();
