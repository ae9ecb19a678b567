#pragma once

#include <cstddef>
#include <cstdint>

// The entry point every fuzz target defines: libFuzzer calls it with each input, and the replay
// program with each kept input. Returns 0; a fault is a crash, a sanitizer report or an abort.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
