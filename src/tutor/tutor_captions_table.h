// The tutor window's captions and hints in Japanese and English, keyed by control name.
#pragma once

#include <QString>
#include <span>

struct TutorCaption {
  enum Kind { Caption, Hint } kind;
  const char* name;  // object name; "fTutor" is the window itself
  const char16_t* japanese;
  const char16_t* english;
};

std::span<const TutorCaption> f_tutor_captions();
