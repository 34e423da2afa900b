/*
 * Builds the HTML parts shared by page builders from a font size, and saves and shows page files.
 * s_html_head must run before any builder uses m.html. s_html_show chains f_html_file, s_html_save
 * and s_html_nav, in that order, so a page is shown only after it is written. The views are
 * std::function members of m.pages that the main window sets.
 */
#include "data/html_page.h"

#include "data/folder_guard.h"
#include "data/lang_msg.h"
#include "platform/core/text_file.h"

namespace data {

// For example, font size 10 gives the texts "10", "11" and "12". The paragraph style and the
// Russian span use 11 pt, and the Japanese span uses 10 pt.
void s_html_head(MainState& m, int font_size) {
  const QString s0 = QString::number(font_size);
  const QString s1 = QString::number(font_size + 1);
  m.html.font_size_text = {s0, s1, QString::number(font_size + 2)};
  m.html.page_head =
      QStringLiteral(
          "<html><head><meta http-equiv=Content-Type content=text/html; charset=utf-8>"
          "<style><!--p.MsoNormal, li.MsoNormal, div.MsoNormal{mso-style-parent:;margin:0mm;"
          "margin-bottom:.0001pt;text-align:justify;text-justify:inter-ideograph;"
          "mso-pagination:none;font-size:") +
      s1 + QStringLiteral("pt;font-family:Arial;mso-bidi-font-size:") + s1 +
      QStringLiteral("pt;mso-font-kerning:1.0pt;}--><title>brenvik</title></style></head><body>");
  m.html.jp_span =
      QStringLiteral("<span lang=JP style='font-size:") + s0 + QStringLiteral("pt;font-family:MS Gothic'>");
  m.html.ru_span =
      QStringLiteral("<span lang=RU style='font-size:") + s1 + QStringLiteral("pt;font-family:Arial'>");
}

bool s_html_save(MainState& m, const QString& page, const QString& file_name) {
  // Another copy's folder at this path shows its own pages from these files.
  if (!f_install_kept(m)) return false;
  const QString path = m.install_folder + file_name;
  if (platform::write_scratch_lines(path, QStringList{page}, platform::TextEncoding::Utf8)) return true;
  const QString text = QStringLiteral("s_html_save: File ") + path + QStringLiteral(" cannot be opened.");
  f_lang_msg(m, 0, text, QString(), text, QString());
  return false;
}

void s_html_nav(MainState& m, const QString& file_name, int target) {
  const auto& view = target == kTargetTrans   ? m.pages.trans
                     : target == kTargetForms ? m.pages.forms
                                              : m.pages.browser;
  // An unset std::function is skipped, so a view that was never wired shows nothing.
  if (view) view(m.install_folder + file_name);
}

QString f_html_file(int target) {
  if (target == kTargetTrans) return QStringLiteral("samp2.htm");
  if (target == kTargetForms) return QStringLiteral("samp3.htm");
  return QStringLiteral("samp0.htm");
}

void s_html_show(MainState& m, const QString& page, int target) {
  const QString file_name = f_html_file(target);
  if (s_html_save(m, page, file_name)) s_html_nav(m, file_name, target);
}

}  // namespace data
