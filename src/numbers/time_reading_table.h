// The hour counts whose kana before "じ" differ from the number's reading.
#pragma once

#include <array>

struct HourKana {
  int hour;
  const char16_t* kana;
};
extern const std::array<HourKana, 6> THourKanaTable;

// The nouns hour, minute and second in the dictionary data.
inline constexpr int kHourNounId = 58184;
inline constexpr int kMinuteNounId = 23699;
inline constexpr int kSecondNounId = 46429;
