// The items of the data check list, one per dictionary file kind.
#pragma once

#include <array>

inline constexpr int kDbItemCount = 73;
extern const std::array<const char16_t*, kDbItemCount> kDbItems;
