// The test command runs every benchmark once, briefly, with KY_BENCH_SMOKE set: the run proves the benchmark still
// builds and works, and its figures mean nothing. Benchmarks that take long scale their rounds and sizes with
// BenchSmoke::scaled.
#pragma once

#include <QtGlobal>

#include <algorithm>

namespace BenchSmoke {

inline bool on()
{
    static const bool smoke = qEnvironmentVariableIsSet("KY_BENCH_SMOKE");
    return smoke;
}

// `full` in a measuring run, at most `brief` in a smoke run.
inline int scaled(int full, int brief = 1)
{
    return on() ? std::min(full, brief) : full;
}

} // namespace BenchSmoke
