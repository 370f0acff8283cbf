// Commands run by system() and the exit status reported for them and for pipes.
#include "runtime/process.h"

#include <cstdlib>
#include <sys/wait.h>

#include "runtime/sandbox.h"
#include "runtime/streams.h"

int wait_status_result(int status) {
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 256 + WTERMSIG(status);
  return -1;
}

int run_system(const char* cmd) {
  if (sandbox_mode) sandbox_refuse("'system' function");
  flush_standard_streams();
  return wait_status_result(std::system(cmd));
}
