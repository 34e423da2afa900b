// The kana of months and days that do not read as their number.
#pragma once

#include <array>

struct MonthKana {
  int month;
  const char16_t* kana;  // in place of the number's reading, before "がつ"
};
extern const std::array<MonthKana, 3> TMonthKanaTable;

// Days 1 to 10 read as words of their own.
extern const std::array<const char16_t*, 11> TDayKanaTable;  // index = day; 0 unused

// Days read as their number + "にち" with the spoken form in brackets behind.
struct DayKanaNote {
  int day;
  const char16_t* note;  // appended after the number's reading
};
extern const std::array<DayKanaNote, 5> TDayKanaNoteTable;
