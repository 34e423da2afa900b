/*
 * Enforces the input box's length limit, then sets the input-language radio according to whether
 * the text holds a Russian letter.
 */
#include "lookup/input_check.h"

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

bool f_has_russian_letter(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё') return true;
  }
  return false;
}

void s_input_check(TfMain& f, const QString& text) {
  const int n = static_cast<int>(text.size());
  if (n == 0) return;
  QString checked = text;
  const int m = f.input_limit;
  if (n > m) {
    data::f_lang_msg(
        f.st, 0, QStringLiteral("Number of input characters(%1) is over limit max value %2.").arg(n).arg(m),
        QString(), QStringLiteral("入力文字数(%1)が限界最大値%2を超えています。").arg(n).arg(m), QString());
    int blank = 0;
    // p counts characters from 1, so text[p - 1] is the p-th character. With limit 10 and a blank
    // as the 8th character, blank is 8 and the 7 characters before it are kept. A blank that is
    // only the first character is never found.
    for (int p = m; p >= 2; --p) {
      if (text[p - 1] == QLatin1Char(' ')) {
        blank = p;
        break;
      }
    }
    if (blank != 0) checked = text.left(blank - 1);
    f.eInput->setText(checked);
    // Without a blank the input-language radios are left as they were.
    if (blank == 0) return;
  }
  if (f_has_russian_letter(checked))
    f.rbInputMode0->setChecked(true);
  else
    f.rbInputMode1->setChecked(true);
}
