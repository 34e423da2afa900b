// The entry of the number reader: what kind of number expression a text is (time, date, grouped
// or decimal number, number with a Russian ending or word), cut into its parts for the reader of
// that kind.
#pragma once

#include <QString>
#include <functional>

class TfMain;

// Where a reading goes; the shape readers choose their markup by it.
inline constexpr int kNumModePage = 0;    // the number's own page
inline constexpr int kNumModeInline = 1;  // a word's block on the word-by-word page
inline constexpr int kNumModeForms = 2;   // the word-forms window

// The readers of the shapes, each giving an HTML reading or "" when it refuses its parts.
struct NumShapeReaders {
  std::function<QString(const QString& hours, const QString& minutes, const QString& seconds,
                        const QString& separator, int mode)>
      time;
  std::function<QString(const QString& year, const QString& month, const QString& day, int mode)> date;
  std::function<QString(const QString& integer, const QString& fraction, int mode)> decimal;
  // Up to three characters before a separator and the three behind it: read both as one integer
  // and as a decimal number.
  std::function<QString(const QString& before, const QString& after, int mode)> comma;
  std::function<QString(const QString& digits, const QString& suffix, int mode)> compound;
};

// Cuts `text` by its shape and hands the parts to the matching reader; "" when the text has no
// number shape. The text is taken as it stands (callers trim). Separators: ":" time, "/" date,
// "," and "." thousands groups, decimal sign, dotted date and dotted time.
QString f_num_shape(const QString& text, int mode, const NumShapeReaders& readers);

// The HTML reading of a number, date or time expression with its Japanese reading; "" when the
// text is no number expression.
QString s_num_read(TfMain& f, const QString& text, int mode);
