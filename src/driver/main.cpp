// Process entry: the command line.
#include "driver/driver.h"

int main(int argc, char** argv) { return awk_main(argc, argv); }
