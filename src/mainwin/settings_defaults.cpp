/*
 * Puts the main window's stored settings and tutor size back to fixed first-run values without
 * reading the registry.
 */
#include "mainwin/settings_defaults.h"

#include "mainwin/tf_main.h"

void s_settings_defaults(TfMain& f) {
  f.st.lang_flag = 1;
  f.exercise_level = 0;
  f.exercise_word = 0;
  f.user_dic_no = 0;
  f.st.user_dic_switch = 0;
  f.keyboard_page = 3;
  f.os_language = 0;
  f.lTutorHeight->setText(QStringLiteral("478"));
  f.lTutorWidth->setText(QStringLiteral("328"));
  f.resize(333, 473);
}
