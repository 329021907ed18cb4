#pragma once

#include <QtGlobal>

// A small deterministic generator (splitmix64): the same seed gives the same demo data on every
// machine and library version, which std::mt19937 with std:: distributions does not promise.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    quint64 next();
    // Uniform in [0, bound); 0 when bound is 0 or less.
    int below(int bound);
    // Uniform in [low, high].
    int between(int low, int high);
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};
