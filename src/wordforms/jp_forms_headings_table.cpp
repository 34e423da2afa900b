/*
 * Defines the Japanese and Russian heading texts of the table of plain and polite forms. Each text
 * already ends with the closing span and paragraph tags, so the table builder only puts the opener
 * in front. Entries made with f_kana keep bare kana as their Russian text, for the builder to wrap
 * in the Japanese span followed by "-форма".
 */
#include "wordforms/jp_forms_headings.h"

namespace {

JpHeading f_h(const char16_t* japanese, const char16_t* russian) {
  return {QString::fromUtf16(japanese), QString::fromUtf16(russian), false};
}
JpHeading f_kana(const char16_t* japanese, const char16_t* kana) {
  return {QString::fromUtf16(japanese), QString::fromUtf16(kana), true};
}

}  // namespace

// The two group headings and the four polarity headings begin with &nbsp; in Japanese only.
const JpHeading JpFormsHeadings::plain = f_h(u"&nbsp;普通形</span></p>", u"Простая форма</span></p>");
const JpHeading JpFormsHeadings::polite = f_h(u"&nbsp;丁寧形</span></p>", u"Вежливая форма</span></p>");
const JpHeading JpFormsHeadings::affirmative = f_h(u"&nbsp;肯定形</span></p>", u"Утверд.</span></p>");
const JpHeading JpFormsHeadings::negative = f_h(u"&nbsp;否定形</span></p>", u"Отриц.</span></p>");
const JpHeading JpFormsHeadings::predicative =
    f_h(u"叙述形</span></p>", u"Заключи-<br>тельная форма</span></p>");
const JpHeading JpFormsHeadings::non_past = f_h(u"現在形</span></p>", u"Непрош. вр.</span></p>");
const JpHeading JpFormsHeadings::past = f_h(u"過去形</span></p>", u"Прош. вр.</span></p>");
const JpHeading JpFormsHeadings::attributive =
    f_h(u"連体形</span></p>", u"Прилага-<br>тельное причастие</span></p>");

// The builder picks a heading by index r − 4, so these six follow the adjective grid's rows 4 to
// 9.
const std::array<JpHeading, 6> JpFormsHeadings::adjective_rows = {
    f_h(u"連用形</span></p>", u"Сослагательное наклонение</span></p>"),
    f_h(u"中止形</span></p>", u"Конъюнктивная форма</span></p>"),
    f_kana(u"テの形</span></p>", u"て"),
    f_h(u"タラの形</span></p>", u"Условное предварительное наклонение</span>"),
    f_h(u"バの形</span></p>", u"Условное гипотетическая наклонение</span>"),
    f_h(u"名詞形</span></p>", u"Степень, качество</span></p>"),
};

// The verb grid has twelve rows, so eight headings cover its rows 4 to 11.
const std::array<JpHeading, 8> JpFormsHeadings::verb_rows = {
    f_h(u"意志形</span></p>", u"Волевое наклонение</span></p>"),
    f_h(u"命令形</span></p>", u"Повелительная форма</span></p>"),
    f_h(u"中止形</span></p>", u"Конъюнктивная форма</span></p>"),
    f_kana(u"テの形</span></p>", u"て"),
    f_h(u"タラの形</span></p>", u"Условная ра-форма</span></p>"),
    f_h(u"バの形</span></p>", u"Условная эба-форма</span></p>"),
    f_kana(u"タリの形</span></p>", u"たり"),
    f_kana(u"ナガラの形</span></p>", u"ながら"),
};
