/*
 * Reads stored Russian forms from the form file in slot d2_0 and turns up to four variants of one
 * (mid, hen) key into a table cell that holds its HTML and a count of visible characters. The
 * table builders use that count with f_column_chars and f_width_unit to size their columns.
 * f_cell_fill chains the pieces: f_form_variants calls f_form_get once per variant, and
 * f_cell_text joins the results through s_cell_add. s_henka_fit then sizes the word-forms window
 * from the display scale and page font, and moves b_close through s_close_place.
 */
#include "wordforms/form_cells.h"

#include <algorithm>

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "mainwin/settings_page.h"
#include "mainwin/tf_main.h"
#include "wordforms/tf_henka.h"

using namespace data;

namespace {

// Width of the preposition of codes 1 to 13, one digit a code.
const QString kPreWidths = QStringLiteral("3234323233633");

}  // namespace

int f_pre_width(const TfMain& /*f*/, int s_pre) {
  // Codes above 100 are reduced by 100 before the lookup, so 105 and 5 give the same width.
  const int code = s_pre > 100 ? s_pre - 100 : s_pre;
  // After that reduction, each code from 1 to 13 selects one digit of kPreWidths, read as an
  // integer; any other code gives 0.
  if (code < 1 || code > 13) return 0;
  return f_copy0(kPreWidths, code, 1).toInt();
}

std::optional<StoredForm> f_form_get(MainState& m, int mid, int hen) {
  BinaryFile& forms = m.slot[d2_0];
  // The flag is cleared before the search so that an earlier failure on this file does not reject
  // this record.
  forms.clear_failure();
  const int i_tan = f_ndx_get(mid, hen, forms, 4, 2, 4, TFormRec::width, 0);
  if (i_tan < 1) {
    // Each failing path clears the flag again, so the next reader of the slot starts without a
    // failure.
    forms.clear_failure();
    return std::nullopt;
  }
  // The search leaves the file behind i_tan: the stress values and the preposition follow.
  StoredForm form;
  form.rik = f_be_read(1, forms);
  form.rik2 = f_be_read(1, forms);
  form.pre = f_be_read(2, forms);
  // A short read is checked once, after all three fields; the partly read fields are dropped and
  // none is returned.
  if (forms.failed()) {
    forms.clear_failure();
    return std::nullopt;
  }
  // The text is read last, by i_tan, as Russian text.
  form.text = f_text_read(m, i_tan, kKindRu);
  return form;
}

FormVariants f_form_variants(MainState& m, int mid, int hen) {
  FormVariants variants;
  // Variant v lives at hen + 4096·v. For example, hen 5 gives the keys 5, 4101, 8197 and 12293.
  for (int v = 0; v < 4; ++v) variants[v] = f_form_get(m, mid, hen + kVariantStep * v);
  return variants;
}

void s_cell_add(const TfMain& f, FormCell& cell, const StoredForm& form, int mask, int separator_count) {
  // The count grows by the form's length plus its preposition width. For example, a 5-letter form
  // with width 2 adds 7, and as a later variant it also adds separator_count for the ", ".
  cell.count += static_cast<int>(form.text.size()) + f_pre_width(f, form.pre);
  if (cell.text.isEmpty()) {
    cell.text = kCellPrefix;
  } else {
    cell.text += QStringLiteral(", ");
    cell.count += separator_count;
  }
  cell.text += f_ru_html(form.text, form.rik, form.rik2, form.pre, mask);
}

FormCell f_cell_text(const TfMain& f, const FormVariants& variants, int mask, int separator_count) {
  FormCell cell;
  for (int v = 0; v < 4; ++v) {
    if (variants[v]) {
      s_cell_add(f, cell, *variants[v], mask, separator_count);
    } else if (v == 0) {
      // The cell is still empty here, so the mark replaces nothing. Later variants still append
      // after the mark, with a separator.
      cell.text = kAbsenceMark;
      cell.count += kAbsenceCount;
    }
  }
  return cell;
}

FormCell f_cell_fill(TfMain& f, int mid, int hen, int mask) {
  return f_cell_text(f, f_form_variants(f.st, mid, hen), mask);
}

QString f_heading(const TfMain& f, const QString& text) {
  return kCellPrefix + f.st.html.jp_span + text + QStringLiteral("</span></p>");
}

int f_page_font(const TfMain& f) { return f.st.html.font_size_text[0].toInt(); }

// The factors are double values and the products extended ones, cut toward zero: a product
// just below a whole number counts one less.
int f_width_unit(const TfMain& f) {
  // For example, F 12 gives 9.6, which is cut to 9.
  return static_cast<int>(static_cast<long double>(f_page_font(f)) * static_cast<long double>(0.8));
}

// For example, widest 3 with minimum 6 gives 6, and widest 9 gives 10.
int f_column_chars(int widest, int minimum) { return std::max(widest + 1, minimum); }

void s_close_place(const TfMain& f, int window_width) {
  // There is nothing to place while the word-forms window does not exist.
  if (fHenka == nullptr) return;
  const long double s = f_disp_scale(f);
  // The button's width plus 10 is scaled and taken from the window width. For example, width 500,
  // button 75 and scale 1.5 give 500 − 127.5, cut to 372.
  const int left = static_cast<int>(window_width - s * (fHenka->b_close->width() + 10));
  fHenka->b_close->move(left, fHenka->b_close->y());
}

void s_henka_fit(const TfMain& f, long double height_factor, int height_margin, long double width_basis,
                 int width_margin) {
  if (fHenka == nullptr) return;
  const long double s = f_disp_scale(f);
  const long double font = f_page_font(f);
  // For example, scale 1, F 10, factor 44 and margin 150 give a height of 590.
  const int height = static_cast<int>(s * font * height_factor) + height_margin;
  const int width = static_cast<int>(s * width_basis) + width_margin;
  fHenka->resize(width, height);
  // b_close is moved after every resize because its place depends on the new width.
  s_close_place(f, width);
}
