/*
 * Builds the HTML paragraphs that explain a word's affixes. f_affix_html writes the bold affix,
 * then a label chosen by kind. For the other kinds it adds a part-of-speech name, first_line and
 * the form names in m.scratch. The note ends the paragraph, split at colons into lines. f_sja_note
 * returns a fixed paragraph for the reflexive ending.
 */
#include "data/form_names.h"
#include "data/part_of_speech.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"

namespace {

constexpr int kMaxNoteLines = 20;
constexpr int kMaxFormNames = 20;

}  // namespace

QString f_affix_html(TfMain& f, const QString& affix, int part_of_speech, const QString& first_line,
                     const QString& second_line, const QString& note, int kind) {
  data::MainState& m = f.st;
  const QString& span = m.html.jp_span;
  QString html =
      QStringLiteral("<p class=MsoNormal><b>") + affix.toHtmlEscaped() + QStringLiteral("</b>") + span;
  // Kinds 3 and 1 get a prefix label only; every other kind takes the branch with part of speech
  // and form names.
  if (kind == 3) {
    html += QStringLiteral("&nbsp;&nbsp;&nbsp; &lt;接頭辞&gt;<br>");
  } else if (kind == 1) {
    html += QStringLiteral("&nbsp;&nbsp;&nbsp; &lt;前綴&gt;<br>");
  } else {
    // The label must not replace the entry's own part-of-speech code, which f_hin_name keeps.
    const QString entry_hin = m.entry_hin;
    const QString label = part_of_speech == 0 ? QString() : data::f_hin_name(m, part_of_speech, m.lang_flag);
    m.entry_hin = entry_hin;
    html += QStringLiteral("&nbsp;&nbsp;&nbsp; &lt;後綴&gt;&nbsp;【") + label + QStringLiteral("語尾】");
    html += QStringLiteral("</span><br>") + first_line.toHtmlEscaped() + span + QStringLiteral(" |");
    // Form names run until the first 0 in m.scratch or until twenty names.
    for (int k = 0; k < static_cast<int>(m.scratch.size()) && k < kMaxFormNames; ++k) {
      const int form = m.scratch[static_cast<std::size_t>(k)];
      if (form == 0) break;
      html += QStringLiteral("(") + data::f_hen_name(m, form) + QStringLiteral(")|");
    }
    // Only kind 5 shows second_line; any other kind ends the line there.
    if (kind == 5)
      html += QStringLiteral("</span><br>") + second_line.toHtmlEscaped() + span;
    else
      html += QStringLiteral("<br>");
  }
  QString rest = note;
  // "x:y:z" gives three lines. Output stops at twenty lines, and a trailing colon adds no empty
  // line.
  for (int line = 0; !rest.isEmpty() && line < kMaxNoteLines; ++line) {
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    html += QStringLiteral("&nbsp;") + (colon < 0 ? rest : rest.left(colon)) + QStringLiteral("<br>");
    rest = colon < 0 ? QString() : rest.mid(colon + 1);
  }
  return html + QStringLiteral("</span></p>");
}

QString f_sja_note(TfMain& f) {
  return QStringLiteral("<p class=MsoNormal><br><b>-ся/-сь</b>") + f.st.html.jp_span +
         QStringLiteral(
             "&nbsp;&nbsp;&nbsp; "
             "&lt;接尾辞&gt;<br>&nbsp;「～される」の意味(被動形)<br>&nbsp;「自分に～する」の意味<br>"
             "&nbsp;「互いに～し合う」の意味<br></span></p>");
}
