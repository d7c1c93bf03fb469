#pragma once
// Seedable random source. The mapping from the generator's bits to numbers is our own, so a seed gives
// the same sequence on every standard library.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : m_gen(seed) {}
    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed) { m_gen.seed(seed); }
    /// Uniform float in [lo, hi] (both ends reachable up to float rounding).
    float uniformFloat(float lo, float hi) {
        double u = static_cast<double>(m_gen()) / 4294967295.0;  // [0, 1]
        return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
    }
    /// Uniform integer in [lo, hi], both inclusive; lo when hi < lo.
    int uniformInt(int lo, int hi) {
        if (hi <= lo) return lo;
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        // Rejection keeps every value equally likely.
        std::uint64_t limit = (0x100000000ull / span) * span;
        std::uint64_t v;
        do v = m_gen();
        while (v >= limit);
        return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
    }
    /// Uniform float in [0, 1].
    float value() { return uniformFloat(0.0f, 1.0f); }

private:
    std::mt19937 m_gen;
};

}  // namespace engine
