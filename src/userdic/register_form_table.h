// The part-of-speech items of the registration form's combo cb_hin, behind "-----".
#pragma once

#include <array>

inline constexpr int kFormHinCount = 22;
extern const std::array<const char16_t*, kFormHinCount> kFormHinLabels;
