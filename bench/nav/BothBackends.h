#pragma once

#include <benchmark/benchmark.h>

#include "engine/nav/NavMesh.h"

namespace qr::bench {

// Benchmark argument 0 runs on Detour, 1 on the own mesh.
inline NavBackendKind KindOf(const benchmark::State& state) {
  return state.range(0) == 0 ? NavBackendKind::Detour : NavBackendKind::Own;
}

// Every backend this build has: Detour where it was found, the own mesh always.
inline void BothBackends(benchmark::internal::Benchmark* b) {
  if (NavMesh::HasBackend(NavBackendKind::Detour)) b->Arg(0);
  b->Arg(1);
  b->ArgName("own");
}

}  // namespace qr::bench
