#include "wordforms/jp_no_page.h"

#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/jp_paradigm.h"
#include "wordforms/tf_henka.h"

QString f_henka_jp_no(TfMain& f) {
  if (fHenka != nullptr) fHenka->b_saisho->setVisible(false);
  const QString page = f_jp_title(f, f_jp_split(f.entry.text), f.entry.jp_stem_h) +
                       QStringLiteral(" существительное + частица「の」</p></body></html>");
  // The double just above 23.2, so that the width is that of the exact product.
  const long double basis =
      static_cast<long double>(f_page_font(f)) * static_cast<long double>(23.200000000000003);
  s_henka_fit(f, 2, 140, basis, 80);
  return page;
}
