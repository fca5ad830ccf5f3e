/*
 * Turns linear progress into eased progress with one closed formula per EaseType, keeping no state
 * between calls. ease picks the formula and hands the bounce and elastic curves to helpers; the in
 * and in-out bounces are outBounce mirrored or halved. The in-out curves join two halves at t =
 * 0.5, where both give 0.5. t is not clamped on entry: some cases pin the ends, while the
 * polynomials simply carry on outside [0, 1].
 */
#include "engine/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, an offset of k / 2.75 from a
// piece's lowest point adds k * k: at t = 1 / 2.75 the first piece gives 1 and the second 0.25 +
// 0.75 = 1.
float outBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic with amplitude 1 and period 0.3 of the duration.
float inElastic(float t) {
  // The ends are returned outright because the damped sine has not died out there: at t = 0 the
  // formula would give about -0.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  // s is a quarter period, which puts the sine at -1 when the shifted t reaches 0, so the curve
  // arrives at exactly 1.
  constexpr float p = 0.3f, s = p / 4;
  t -= 1;
  return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float outElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float p = 0.3f, s = p / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float inOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float p = 0.3f, s = p / 4;
  // t now runs from -1 to 1 with the halves meeting at 0. The period applies to this doubled
  // range, so one swing takes 0.15 of the whole duration.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

}  // namespace

float ease(EaseType type, float t) {
  switch (type) {
    case EaseType::linear:
      return t;
    case EaseType::easeInQuad:
      return t * t;
    case EaseType::easeOutQuad:
      return -t * (t - 2);
    case EaseType::easeInOutQuad:
      return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case EaseType::easeInCubic:
      return t * t * t;
    case EaseType::easeOutCubic: {
      // The out curves shift t so that u runs from -1 to 0 and the power flattens towards the end.
      float u = t - 1;
      return u * u * u + 1;
    }
    case EaseType::easeInOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      // For the second half u runs from -1 to 0: t = 0.75 gives u = -0.5 and 1 - 0.0625 = 0.9375.
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case EaseType::easeInQuart:
      return t * t * t * t;
    case EaseType::easeOutQuart: {
      float u = t - 1;
      // An even power loses the sign of u, so it is subtracted here where the cubic and quintic
      // add it.
      return 1 - u * u * u * u;
    }
    case EaseType::easeInOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 2 * t - 2;
      return 1 - 0.5f * u * u * u * u;
    }
    case EaseType::easeInQuint:
      return t * t * t * t * t;
    case EaseType::easeOutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case EaseType::easeInOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case EaseType::easeInSine:
      return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine:
      return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case EaseType::easeInExpo:
      // Without the test, t = 0 would give 2 to the power -10, about 0.001, instead of 0.
      return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case EaseType::easeOutExpo:
      return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case EaseType::easeInOutExpo:
      if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                      : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case EaseType::easeInCirc:
      // The max keeps the root from becoming NaN when t lies beyond 1.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case EaseType::easeOutCirc: {
      float u = t - 1;
      return std::sqrt(std::max(0.0f, 1 - u * u));
    }
    case EaseType::easeInOutCirc: {
      float u = 2 * t;
      if (u < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) - 1);
      u -= 2;
      return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
    }
    case EaseType::easeInBounce:
      return 1 - outBounce(1 - t);
    case EaseType::easeOutBounce:
      return outBounce(t);
    case EaseType::easeInOutBounce:
      // At t = 0.25 this takes outBounce(0.5) = 0.765625 and gives 0.5 * 0.234375, about 0.117.
      return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f * outBounce(2 * t - 1) + 0.5f;
    case EaseType::easeInBack:
      // Runs backwards first, down to about -0.1 near t = 0.42.
      return t * t * ((kBack + 1) * t - kBack);
    case EaseType::easeOutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case EaseType::easeInOutBack: {
      // The larger factor makes up for the halving below, so the overshoot stays about 0.1 on
      // either side.
      constexpr float s = kBack * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case EaseType::easeInElastic:
      return inElastic(t);
    case EaseType::easeOutElastic:
      return outElastic(t);
    case EaseType::easeInOutElastic:
      return inOutElastic(t);
    case EaseType::spring: {
      float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                (1 + 1.2f * (1 - t));
      // Past t = 1 the power of a negative base makes v NaN, so it is dropped there.
      return t >= 1 ? 1.0f : v;
    }
  }
  // Reached only by a value that is none of the enumerators, which then eases linearly.
  return t;
}

}  // namespace engine
