/*
 * Passes the process arguments to CommandLine and exits with its result.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  return qr::CommandLine().Run(argc, argv);
}
