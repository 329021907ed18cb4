/*
 * Produces the demo's pseudo-random numbers from one 64-bit state that advances on each draw, so a
 * given seed always replays the same sequence. below() and between() derive bounded integers from
 * next().
 */
#include "DemoRandom.h"

quint64 DemoRandom::next()
{
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DemoRandom::below(int bound)
{
    if (bound <= 0)
        return 0;
    // The value is next() reduced modulo the bound, so the result lies in 0 to bound-1.
    return static_cast<int>(next() % static_cast<quint64>(bound));
}

int DemoRandom::between(int low, int high)
{
    if (high <= low)
        return low;
    // The range is inclusive at both ends: between(3, 5) calls below(3), which gives 0 to 2, so
    // the result is 3, 4 or 5.
    return low + below(high - low + 1);
}
