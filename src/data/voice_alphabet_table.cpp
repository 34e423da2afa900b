/*
 * Defines the two voice alphabets; f_voice_name takes its digits from their first 35 characters.
 */
#include "data/voice_file.h"

namespace data {

const char kVoiceAlphabetRu[] = "kmtlvhx32c81jir5fp4aguzn7qw9s0byed6o";
const char kVoiceAlphabetJp[] = "oqt20e38h6b5c9l7rsxpjimfw4u1zgyvadnk";

}  // namespace data
