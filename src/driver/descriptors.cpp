// Standard descriptors: keeping 0, 1 and 2 taken for the whole run.
#include "driver/descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void reserve_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself, since the lower ones are open.
    int got = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (got >= 0 && got != fd) {
      dup2(got, fd);
      close(got);
    }
  }
}
