// The numeral case tables of the word-forms window, and the single form lines of ordinals.
// Every form comes from f_num_words with the case, gender and ordinal flag of its cell; a number
// that f_num_check refuses gives empty cells inside a complete table.
#pragma once

#include <QString>

class TfMain;

// Case code in the accusative place meaning "the accusative equals the nominative or the
// genitive": the row shows a note instead of a form.
inline constexpr int kCaseSameAsNomGen = 13;

// The words of one cell; "" for a refused number. `extra` is passed on as the animacy.
QString f_case_cell(TfMain& f, const QString& integer, const QString& fraction, int g, int ordinal, int c,
                    int extra);

// One table row: `prefix` ("<tr>", or "</td>" for the first row beside a header cell spanning
// several rows), a grey label cell 30 x (span + 1) pixels wide, and the cell's words (or the
// note for case 13).
QString f_case_row(TfMain& f, int span, const QString& prefix, const QString& label, const QString& integer,
                   const QString& fraction, int g, int ordinal, int c, int extra);

// Six cases in one column, in gender g; `accusative` is 3 or 13.
QString f_case_table(TfMain& f, const QString& integer, const QString& fraction, int g, int accusative);

// Four groups (masculine, feminine, neuter, plural); mode 0 cardinal with an inanimate and an
// animate accusative for masculine and plural, mode 1 ordinal with the caption's suffix "й".
QString f_case_table_gn(TfMain& f, const QString& integer, const QString& fraction, int mode);

// Nominative and accusative split by the three genders, the other cases masculine.
QString f_case_table_g3(TfMain& f, const QString& integer, const QString& fraction, int accusative);

// The word-forms window's text: the table the numeral kind (left in the current entry's pattern
// by the page reading of the same number) calls for, and the ordinal table for an integer. Grows
// fHenka to fit, never shrinks it.
QString f_num_tables(TfMain& f, const QString& integer, const QString& fraction);

// The length of a digit text less its trailing zeros (leading with from_front) plus one; 0 for
// "". "1000" gives 2, "1234" 5, "000" 1.
int f_num_siglen(const QString& digits, bool from_front);

// One form line: unless `no_digits`, the digits text, "й" when the label is empty, "<br>"; then
// the words and the label in a Japanese span, "<br>". "" for a refused number.
QString f_num_line(TfMain& f, const QString& integer, bool no_digits, int g, int ordinal, int c,
                   const QString& label);
