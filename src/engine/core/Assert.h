#pragma once

#include <cstdio>
#include <cstdlib>

// Programmer errors only (a broken invariant of our own code). Content, files and options report
// errors as values; a match's own failures are silent guards.
#define QR_ASSERT(cond, msg)                                                                      \
  do {                                                                                            \
    if (!(cond)) {                                                                                \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)
