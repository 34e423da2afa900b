// What the Russian form tables share: a form read from the form file d2_0, a table cell of up
// to four stored variants with its width count, the heading paragraph, the width unit and the
// window fit. Every form is stored; nothing is generated.
#pragma once

#include <QString>
#include <array>
#include <optional>

class TfMain;

namespace data {
struct MainState;
}

// A stored form: its text (small letters), stress values and governed preposition code.
struct StoredForm {
  QString text;
  int rik = 0;
  int rik2 = 0;
  int pre = 0;
};

// A cell: its HTML, left with its paragraph open, and its count of visible characters.
struct FormCell {
  QString text;
  int count = 0;
};

using FormVariants = std::array<std::optional<StoredForm>, 4>;

inline const QString kCellPrefix = QStringLiteral("<p class=MsoNormal>");
inline const QString kAbsenceMark = QStringLiteral("<p class=MsoNormal>&nbsp;-----");
inline constexpr int kAbsenceCount = 4;
inline constexpr int kVariantStep = 4096;

// Characters the form markup puts in front of the word for the preposition code, its blank
// included: 0 for code 0 and for codes the form file does not use.
int f_pre_width(const TfMain& f, int s_pre);

// The form stored under (mid, hen); none when the record is absent, its i_tan is 0 or the file
// cannot be read (an empty slot included).
std::optional<StoredForm> f_form_get(data::MainState& m, int mid, int hen);

// The four variants hen, hen + 4096, hen + 8192, hen + 12288.
FormVariants f_form_variants(data::MainState& m, int mid, int hen);

// Appends one stored form to a cell: the cell prefix or the separator (counting
// separator_count), then its markup; the count grows by the text and its preposition.
void s_cell_add(const TfMain& f, FormCell& cell, const StoredForm& form, int mask, int separator_count);

// A cell of the variants: the absence mark for a missing first variant, nothing for a missing
// later one.
FormCell f_cell_text(const TfMain& f, const FormVariants& variants, int mask, int separator_count = 2);

// f_cell_text of the variants of (mid, hen).
FormCell f_cell_fill(TfMain& f, int mid, int hen, int mask);

// The cell prefix, the Japanese span opener, the heading text and "</span></p>".
QString f_heading(const TfMain& f, const QString& text);

// The page font size F.
int f_page_font(const TfMain& f);

// Pixels per counted character of a Russian table: trunc(F x 0.8).
int f_width_unit(const TfMain& f);

// A form column's width in characters: widest cell + 1, at least the minimum.
int f_column_chars(int widest, int minimum);

// Sizes the word-forms window: height Int(s x F x height_factor) + height_margin, width
// Int(s x width_basis) + width_margin, and puts b_close at its right edge.
void s_henka_fit(const TfMain& f, long double height_factor, int height_margin, long double width_basis,
                 int width_margin);

// Puts b_close at the right edge of a window of that width.
void s_close_place(const TfMain& f, int window_width);
