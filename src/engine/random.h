#pragma once
// Seedable random ranges with the usual engine meaning: integer max exclusive, float inclusive.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // [min, max); returns min when the range is empty.
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
  }
  // [min, max]
  float range(float min, float max) {
    if (max <= min) return min;
    float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
    return min + (max - min) * t;
  }
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
