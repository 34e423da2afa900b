// Cells of stored forms with their variants and width counts, the preposition widths and the
// window fit arithmetic.
#include "wordforms/form_cells.h"

#include "data/ru_markup.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

class FormCells : public FormsTest {};

TEST_F(FormCells, PrepositionWidthCountsThePrepositionAndItsBlank) {
  const struct {
    int code, width;
  } cases[] = {{0, 0}, {1, 3},  {2, 2},  {3, 3},  {4, 4},  {5, 3},   {6, 2},   {7, 3},  {8, 2},
               {9, 3}, {10, 3}, {11, 6}, {12, 3}, {13, 3}, {111, 6}, {102, 2}, {14, 0}, {200, 0}};
  for (const auto& c : cases) EXPECT_EQ(f_pre_width(*f, c.code), c.width) << c.code;
}

TEST_F(FormCells, VariantsJoinAndCountTheirTextsPrepositionsAndSeparators) {
  const QString prefix = kCellPrefix;
  // Two stored variants: книгой and книгою, 6 + 2 + 6.
  FormCell two = f_cell_fill(*f, 100, 13, 0);
  EXPECT_EQ(two.text,
            prefix + data::f_ru_html("книгой", 3, 0, 0, 0) + ", " + data::f_ru_html("книгою", 3, 0, 0, 0));
  EXPECT_EQ(two.count, 14);
  // All four variants absent.
  FormCell none = f_cell_fill(*f, 100, 11, 0);
  EXPECT_EQ(none.text, "<p class=MsoNormal>&nbsp;-----");
  EXPECT_EQ(none.count, 4);
  // Only the second variant stored: the absence mark, then the form.
  FormCell later = f_cell_fill(*f, 100, 22, 0);
  EXPECT_EQ(later.text, "<p class=MsoNormal>&nbsp;-----, " + data::f_ru_html("книгам", 3, 0, 0, 0));
  EXPECT_EQ(later.count, 4 + 2 + 6);
  // A stressed около in front counts six characters more.
  FormCell preposition = f_cell_fill(*f, 100, 14, 0);
  EXPECT_EQ(preposition.text, prefix + data::f_ru_html("книге", 3, 0, 111, 0));
  EXPECT_EQ(preposition.count, 5 + 6);
  // The capital mask reaches the markup.
  EXPECT_EQ(f_cell_fill(*f, 101, 9, 1).text, prefix + data::f_ru_html("москва", 6, 0, 0, 1));
}

TEST_F(FormCells, AWordOfAUserDictionaryHasNoStoredForms) {
  EXPECT_FALSE(f_form_get(f->st, 0x1000001, 9).has_value());
  EXPECT_EQ(f_cell_fill(*f, 0x1000001, 9, 0).count, 4);
}

TEST_F(FormCells, WindowFitCutsExtendedProductsTowardZero) {
  EXPECT_EQ(f_width_unit(*f), 8);
  // 23.4 as a double lies just below 23.4: 10 x 23.4 counts 233.
  s_henka_fit(*f, 23.4, 260, 400, 55);
  EXPECT_EQ(fHenka->height(), 493);
  EXPECT_EQ(fHenka->width(), 455);
  EXPECT_EQ(fHenka->b_close->x(), 455 - 59);
  f->rbDisplayScale2->setChecked(true);
  s_henka_fit(*f, 10.8, 150, 168, 80);
  EXPECT_EQ(fHenka->height(), 312);
  EXPECT_EQ(fHenka->width(), 332);
  EXPECT_EQ(fHenka->b_close->x(), static_cast<int>(332 - 1.5 * 59));
}

}  // namespace
