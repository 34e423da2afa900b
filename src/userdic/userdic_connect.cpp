#include "userdic/userdic_connect.h"

#include "mainwin/tf_main.h"
#include "userdic/word_lists.h"

void s_userdic_connect(TfMain& f) {
  const auto on = [&f](auto* sender, auto signal, void (*handler)(TfMain&)) {
    QObject::connect(sender, signal, &f, [&f, handler] { handler(f); });
  };
  on(f.b_dic_sort_r, &QPushButton::clicked, b_dic_sort_rClick);
  on(f.b_dic_sort_j, &QPushButton::clicked, b_dic_sort_jClick);
}
