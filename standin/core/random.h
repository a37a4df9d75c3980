#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace orvex::standin {

// Small deterministic generator (SplitMix64). The standard distributions differ between
// library versions, so every draw the dataset needs is written out here: the same seed
// gives the same chain on every machine.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with 53 random bits.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double low, double high) { return low + (high - low) * uniform(); }

    // Uniform integer in [low, high], both included.
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1U;
        return low + static_cast<std::int64_t>(next() % span);
    }

    // Box-Muller without a cached second value, so the stream does not depend on call parity.
    double normal(double mean, double deviation)
    {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

    bool chance(double probability) { return uniform() < probability; }

    template<typename T> const T &pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(next() % items.size())];
    }

private:
    std::uint64_t m_state;
};

// Derives an independent stream seed from a base seed and a key (store, day, product...).
inline std::uint64_t mixSeed(std::uint64_t base, std::uint64_t key)
{
    Random mixer(base ^ (key * 0xD6E8FEB86659FD93ULL));
    mixer.next();
    return mixer.next();
}

} // namespace orvex::standin
