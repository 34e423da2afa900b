#include "support/lookup_drive.h"

#include <QPushButton>

#include "data/file_slots.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace fuzz_support {

void s_files_reopen(TfMain& f) {
  data::s_slots_close(f.st);
  data::s_slots_open(f.st);
}

void s_lookup(TfMain& f, const QString& text, bool japanese) {
  f.st.user_dic_switch = 1;
  (japanese ? f.rbInputMode1 : f.rbInputMode0)->setChecked(true);
  f.eInput->setText(text);
  s_find(f);
  if (f.b_henka->isEnabled()) f.b_henka->click();
}

void s_lookups_run(TfMain& f) {
  for (const char* text :
       {"книга", "книги", "переписал", "читался", "мама читает новую книгу в городе", "25", "2024/5/9"})
    s_lookup(f, QString::fromUtf8(text), false);
  for (const char* text : {"読む", "よんだ", "大きかった", "ねこ", "ホン"})
    s_lookup(f, QString::fromUtf8(text), true);
}

void s_lookups_run_short(TfMain& f) {
  s_lookup(f, QString::fromUtf8("книги"), false);
  s_lookup(f, QString::fromUtf8("мама читает новую книгу"), false);
  s_lookup(f, QString::fromUtf8("よんだ"), true);
}

}  // namespace fuzz_support
