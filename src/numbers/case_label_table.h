// The labels of the numeral case tables (Japanese, as the tables show them in both interface
// languages).
#pragma once

#include <array>

// Row labels by case code: nominative, genitive, dative, accusative, instrumental, prepositional.
extern const std::array<const char16_t*, 6> TCaseLabelTable;
// Header cells of the four gender and number groups: masculine, feminine, neuter, plural.
extern const std::array<const char16_t*, 4> TCaseGroupLabelTable;
// Row labels of the three genders: masculine, feminine, neuter.
extern const std::array<const char16_t*, 3> TCaseGenderLabelTable;

inline constexpr const char16_t* kCaseNominativeHeader = u"主<br>格";
inline constexpr const char16_t* kCaseAccusativeHeader = u"対<br>格";
inline constexpr const char16_t* kCaseInanimate = u"不活";
inline constexpr const char16_t* kCaseAnimate = u"活動";
// Shown instead of a form where the accusative equals the nominative or the genitive.
inline constexpr const char16_t* kCaseAccusativeNote = u" 主格/生格";
