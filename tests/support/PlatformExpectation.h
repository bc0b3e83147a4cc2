#pragma once

// Of two expectations, the one that holds where the tests run: the first on Linux, the second
// on Windows.
template <typename Expected>
constexpr Expected onThisPlatform ([[maybe_unused]] Expected elsewhere, [[maybe_unused]] Expected onWindows)
{
#ifdef _WIN32
    return onWindows;
#else
    return elsewhere;
#endif
}
