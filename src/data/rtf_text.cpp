/*
 * Turns stored two-byte codes into RTF Unicode escapes. A language and font switch goes in
 * wherever the text changes between Russian letters and other characters.
 */
#include "data/rtf_text.h"

#include "data/ru_markup.h"

namespace data {
namespace {

constexpr char kRuSwitch[] = "\\lang1049\\f0";
constexpr char kJpSwitch[] = "\\lang1041\\f1";

}  // namespace

QByteArray f_rtf_text(const MainState& m, int state, int count, const QByteArray& codes, int size_flag) {
  QByteArray out;
  int font = -1;  // font of the current run; none before the first character
  for (int i = 0; i < count && 2 * i + 1 < codes.size(); ++i) {
    const int stored =
        (static_cast<unsigned char>(codes[2 * i]) << 8) | static_cast<unsigned char>(codes[2 * i + 1]);
    // The stored value minus m.text_code_offset, wrapped to 16 bits. For example, stored 0x0010
    // with offset 0x0020 gives 0xFFF0.
    const char16_t unit = static_cast<char16_t>((stored - m.text_code_offset) & 0xFFFF);
    const int run_font = f_is_ru_letter(QChar(unit)) ? 0 : 1;
    if (run_font != font) {
      out += run_font == 0 ? kRuSwitch : kJpSwitch;
      if (font == -1 && size_flag == 1) out += "\\fs20";
      font = run_font;
    }
    out += f_rtf_uchar(unit);
  }
  const int state_font = state == 0 ? 0 : 1;
  // Restores the state's font so that following text continues in it. An empty text (font still
  // -1) gets no switch.
  if (font != -1 && font != state_font) out += state_font == 0 ? kRuSwitch : kJpSwitch;
  return out;
}

}  // namespace data
