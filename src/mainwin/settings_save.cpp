/*
 * Writes the stored settings at shut-down, under the "SetUp" section except for one value under
 * "Maintenance". Each setting is one integer or one text, taken from the settings page's controls
 * or from TfMain's settings mirrors. Radio groups are stored as codes rather than as separate
 * button states, and check boxes as 0 or 1. s_tutor_size_save is separate because FormClose first
 * closes the tutor, which leaves the tutor window's size in lTutorHeight and lTutorWidth, and only
 * then calls it; both write through the same Registry, which FormClose syncs once at the end.
 */
#include "data/main_state.h"
#include "mainwin/settings_store.h"
#include "mainwin/tf_main.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"

namespace {

// The section every value below is written under, apart from OSLanguageMode.
const QString kSetUp = QStringLiteral("SetUp");

// A three-button group as 0, 1 or 2, judged by its first two buttons only. The third button is
// never read, so "third checked" and "none checked" both give 2. For example, r0 unchecked and r1
// checked gives 1.
int f_code_of_three(const platform::RadioButton* r0, const platform::RadioButton* r1) {
  return r0->isChecked() ? 0 : r1->isChecked() ? 1 : 2;
}

// A check state as 1 for checked and 0 otherwise.
int f_flag(const QAbstractButton* b) { return b->isChecked() ? 1 : 0; }

}  // namespace

void s_settings_save(TfMain& f, platform::Registry& reg) {
  // The value names are plain ASCII literals, so a Latin-1 view of them is enough to form the key.
  auto write = [&reg](const char* name, int value) { reg.write_int(kSetUp, QLatin1StringView(name), value); };
  auto write_text = [&reg](const char* name, const QString& value) {
    reg.write_text(kSetUp, QLatin1StringView(name), value);
  };

  write("DisplayMode", f.st.lang_flag);
  write("ExerciseLevel", f.exercise_level);
  // rbExerciseSound2 is not read: code 2 stands for it.
  write("ExerciseSound", f_code_of_three(f.rbExerciseSound0, f.rbExerciseSound1));
  write("ExerciseWord", f.exercise_word);
  write("SearchResultMode", f_code_of_three(f.rbResultMode0, f.rbResultMode1));
  write("DisplayScale", f_code_of_three(f.rbDisplayScale0, f.rbDisplayScale1));
  // A two-button group is judged by its first button alone. It stores 1 whenever that button is
  // unchecked, whatever the second one shows.
  write("Prepos", f.rbPrepos0->isChecked() ? 0 : 1);
  write("TouchPd", f.rbTouchPad0->isChecked() ? 0 : 1);
  write("PhraseList", f.rbPhraseList0->isChecked() ? 0 : 1);
  write("ConstNotForm", f_flag(f.cbConstNotForm));
  write("AnalForm", f_flag(f.cbAnalForm));
  write("DecimTblDisp", f_flag(f.cbDecimTblDisp));
  // An up-down setting is stored as the control's current position, not as the text of its edit.
  write("MaxPhrase", f.ud_max_phrase->position());
  write("all_phrase", f_flag(f.cbAllPhrase));
  write("MaxSample", f.ud_max_sample->position());
  write("all_sample", f_flag(f.cbAllSample));
  write("his_max_rus", f.ud_his_max_rus->position());
  write("his_max_jpn", f.ud_his_max_jpn->position());
  write("his_max_yomi", f.ud_his_max_yomi->position());
  write("font_size", f.ud_font_size->position());
  write("UserDic", f.user_dic_no);
  // UserDicUse is 1 exactly when the second button, rbUserDic1, is checked.
  write("UserDicUse", f_flag(f.rbUserDic1));
  write_text("UserName", f.user_name);
  write_text("ul_file", f.user_word_list_file);
  write("ul_change", f.user_word_list_changed);

  write("snd_continue", f_flag(f.cb_snd_continue));
  write("snd_wd_hist", f_flag(f.cb_snd_wd_hist));
  write("snd_tr_hist", f_flag(f.cb_snd_tr_hist));
  // Two-button sound groups store the state of their second button, so the values are the reverse
  // of the Prepos-style groups above.
  write("snd_random", f_flag(f.rb_snd_random1));
  write("snd_repeat", f.ud_snd_repeat->position());
  write("snd_int", f.ud_snd_int->position());
  write("snd_order", f_flag(f.rb_snd_order1));
  write("snd_wd_repeat", f.ud_snd_wd_repeat->position());
  write("snd_wd_int", f.ud_snd_wd_int->position());
  write("snd_pause", f.ud_snd_pause->position());
  write("snd_tr_repeat", f.ud_snd_tr_repeat->position());
  write("snd_tr_int", f.ud_snd_tr_int->position());
  write("snd_tr_item", f_flag(f.rb_snd_tr_item1));
  write("snd_tr_order", f_flag(f.rb_snd_tr_order1));
  write("snd_tr_n", f.ud_snd_tr_n->position());

  // The main window's present size, as it is at close.
  write("MainHeight", f.height());
  write("MainWidth", f.width());
  // NumbDisp is stored as the button's caption text (for example "ON"), not as a number.
  write_text("NumbDisp", f.bNumDisp->text());
  write("pred", f_flag(f.cb_pred));
  write("Keyboard", f.keyboard_page);
  // The only value outside "SetUp": it goes to the "Maintenance" section.
  reg.write_int(QStringLiteral("Maintenance"), QStringLiteral("OSLanguageMode"), f_flag(f.rbOSLangMode1));
}

// The tutor size is stored as text, exactly as it stands in the two hidden labels.
void s_tutor_size_save(TfMain& f, platform::Registry& reg) {
  reg.write_text(kSetUp, QStringLiteral("TutorHeight"), f.lTutorHeight->text());
  reg.write_text(kSetUp, QStringLiteral("TutorWidth"), f.lTutorWidth->text());
}
