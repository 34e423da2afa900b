/*
 * Reads the stored settings into the main window. Each value either sets a field, checks one radio
 * of its group, ticks a box or positions an up-down, and every read names its own fallback. Many
 * integers are judged only by their low byte. The window is resized from stored text lengths, and
 * the install folder is read from a section of its own.
 */
#include "data/main_state.h"
#include "mainwin/settings_store.h"
#include "mainwin/tf_main.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "platform/window_size.h"

namespace {

// Section of every read below except the OS-language mode and the install folder.
const QString kSetUp = QStringLiteral("SetUp");

// Only the least significant byte of some stored integers decides.
unsigned char f_low_byte(int value) { return static_cast<unsigned char>(value & 0xFF); }

// Checks the radio for codes 0 and 1 and the last radio for any other code.
void s_radio_of_three(unsigned char code, platform::RadioButton* r0, platform::RadioButton* r1,
                      platform::RadioButton* r2) {
  (code == 0 ? r0 : code == 1 ? r1 : r2)->setChecked(true);
}

// Sets a check box whose "all" state locks the maximum beside it. The click handler runs only
// when the state changes; the lock is set either way, because an earlier handler in the reading
// order may have changed it.
void s_all_box(platform::CheckBox* box, QWidget* edit, QWidget* label, int value) {
  // The edit and label are enabled only for a stored 0, the same rule cbAllPhraseClick and
  // cbAllSampleClick apply.
  box->setChecked(value != 0);
  edit->setEnabled(value == 0);
  label->setEnabled(value == 0);
}

}  // namespace

void s_settings_load(TfMain& f, const platform::Registry& reg) {
  // Both readers prefix the SetUp section, so each line below names only the value and its
  // fallback.
  auto read = [&reg](const char* name, int fallback) {
    return reg.read_int(kSetUp, QLatin1StringView(name), fallback);
  };
  auto read_text = [&reg](const char* name, const QString& fallback) {
    return reg.read_text(kSetUp, QLatin1StringView(name), fallback);
  };

  // Only the low byte decides: a stored 257 gives lang_flag 1 and checks rbDispMode1, while a
  // stored 256 gives 0 and checks rbDispMode0.
  f.st.lang_flag = f_low_byte(read("DisplayMode", 1));
  (f.st.lang_flag != 0 ? f.rbDispMode1 : f.rbDispMode0)->setChecked(true);
  // The low byte is reinterpreted as signed, so a stored 255 becomes -1 and 128 becomes -128.
  f.exercise_level = static_cast<signed char>(f_low_byte(read("ExerciseLevel", 0)));
  s_radio_of_three(f_low_byte(read("ExerciseSound", 0)), f.rbExerciseSound0, f.rbExerciseSound1,
                   f.rbExerciseSound2);
  f.exercise_word = f_low_byte(read("ExerciseWord", 0));
  s_radio_of_three(f_low_byte(read("SearchResultMode", 1)), f.rbResultMode0, f.rbResultMode1,
                   f.rbResultMode2);
  // The whole integer is kept here, not its low byte, and l_user_dic shows it as text.
  f.user_dic_no = read("UserDic", 0);
  f.l_user_dic->setText(QString::number(f.user_dic_no));
  // The radio and st.user_dic_switch follow the same low byte, so they always agree after loading.
  const bool user_dic_on = f_low_byte(read("UserDicUse", 0)) != 0;
  (user_dic_on ? f.rbUserDic1 : f.rbUserDic0)->setChecked(true);
  f.st.user_dic_switch = user_dic_on ? 1 : 0;
  s_radio_of_three(f_low_byte(read("DisplayScale", 0)), f.rbDisplayScale0, f.rbDisplayScale1,
                   f.rbDisplayScale2);
  (f_low_byte(read("Prepos", 0)) != 0 ? f.rbPrepos1 : f.rbPrepos0)->setChecked(true);
  (f_low_byte(read("TouchPd", 0)) != 0 ? f.rbTouchPad1 : f.rbTouchPad0)->setChecked(true);
  (f_low_byte(read("PhraseList", 1)) != 0 ? f.rbPhraseList1 : f.rbPhraseList0)->setChecked(true);
  // These boxes test the whole integer, so 256 ticks them.
  f.cbConstNotForm->setChecked(read("ConstNotForm", 1) != 0);
  f.cbAnalForm->setChecked(read("AnalForm", 1) != 0);
  f.cbDecimTblDisp->setChecked(read("DecimTblDisp", 0) != 0);
  f.ud_max_phrase->set_position(read("MaxPhrase", 5));
  s_all_box(f.cbAllPhrase, f.e_max_phrase, f.l_max_phrase, read("all_phrase", 0));
  f.ud_max_sample->set_position(read("MaxSample", 5));
  s_all_box(f.cbAllSample, f.e_max_sample, f.l_max_sample, read("all_sample", 0));
  f.ud_his_max_rus->set_position(read("his_max_rus", 30));
  f.ud_his_max_jpn->set_position(read("his_max_jpn", 30));
  f.ud_his_max_yomi->set_position(read("his_max_yomi", 30));
  f.ud_font_size->set_position(read("font_size", 10));
  f.user_name = read_text("UserName", {});
  f.user_word_list_file = read_text("ul_file", {});
  // Signed like exercise_level.
  f.user_word_list_changed = static_cast<signed char>(f_low_byte(read("ul_change", 0)));

  // Only a stored 1 ticks this box, so 2 leaves it clear; the two boxes below tick for any nonzero
  // value.
  f.cb_snd_continue->setChecked(read("snd_continue", 0) == 1);
  f.cb_snd_wd_hist->setChecked(read("snd_wd_hist", 0) != 0);
  f.cb_snd_tr_hist->setChecked(read("snd_tr_hist", 0) != 0);
  (read("snd_random", 0) != 0 ? f.rb_snd_random1 : f.rb_snd_random0)->setChecked(true);
  // Each sound fallback is the bottom of its layout range, except snd_tr_n, which is 2 within 1 to
  // 9.
  f.ud_snd_repeat->set_position(read("snd_repeat", 1));
  f.ud_snd_int->set_position(read("snd_int", 2));
  (read("snd_order", 0) == 1 ? f.rb_snd_order1 : f.rb_snd_order0)->setChecked(true);
  f.ud_snd_wd_repeat->set_position(read("snd_wd_repeat", 1));
  f.ud_snd_wd_int->set_position(read("snd_wd_int", 3));
  f.ud_snd_pause->set_position(read("snd_pause", 2));
  f.ud_snd_tr_repeat->set_position(read("snd_tr_repeat", 1));
  f.ud_snd_tr_int->set_position(read("snd_tr_int", 3));
  (read("snd_tr_item", 0) != 0 ? f.rb_snd_tr_item1 : f.rb_snd_tr_item0)->setChecked(true);
  (read("snd_tr_order", 0) != 0 ? f.rb_snd_tr_order1 : f.rb_snd_tr_order0)->setChecked(true);
  f.ud_snd_tr_n->set_position(read("snd_tr_n", 2));

  // As for the tutor: a stored length that is not above 0 gives the default, not the least size.
  platform::s_resize_on_screen(&f, f.width(),
                               platform::f_stored_length(read_text("MainHeight", {}), kMainHeight));
  // Height is set first with the current width, then width with the height that call left.
  platform::s_resize_on_screen(&f, platform::f_stored_length(read_text("MainWidth", {}), kMainWidth),
                               f.height());
  // The caption itself is the stored state.
  f.bNumDisp->setText(read_text("NumbDisp", QStringLiteral("ON")));
  f.cb_pred->setChecked(read("pred", 1) != 0);
  f.keyboard_page = read("Keyboard", 3);
  // Read from the Maintenance section; any nonzero value checks rbOSLangMode1.
  f.os_language = reg.read_int(QStringLiteral("Maintenance"), QStringLiteral("OSLanguageMode"), 0);
  (f.os_language != 0 ? f.rbOSLangMode1 : f.rbOSLangMode0)->setChecked(true);
  // The tutor's size is kept as label text, with the same fallbacks that s_settings_defaults
  // writes.
  f.lTutorHeight->setText(read_text("TutorHeight", QStringLiteral("478")));
  f.lTutorWidth->setText(read_text("TutorWidth", QStringLiteral("328")));
}

// An empty result means not installed, which is how s_program_run treats its install_dir, whose
// default argument comes from here.
QString f_install_dir(const platform::Registry& reg) {
  return reg.read_text(QStringLiteral("2.0"), QStringLiteral("INSTALLDIR"), {});
}
