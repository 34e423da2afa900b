/*
 * Wires the user-dictionary controls of the main window to their handlers while the window is
 * being built. The part-of-speech and category combos are filled first, then each button, list,
 * edit, radio button, slider and action signal is routed through s_on_guarded. The page control is
 * driven by clicks on its tab bar rather than by a page-change signal. The two reading edits get
 * an event filter so that a mouse press into them runs a handler. The tab and edit-click paths
 * call f_handler_guarded themselves.
 */
#include "userdic/userdic_connect.h"

#include <QEvent>
#include <QTabBar>
#include <functional>
#include <utility>

#include "data/grammar_attributes.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/dic_manage.h"
#include "userdic/exchange_export.h"
#include "userdic/exchange_import.h"
#include "userdic/handler_guard.h"
#include "userdic/register_form.h"
#include "userdic/register_form_table.h"
#include "userdic/stress_editors.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"
#include "userdic/word_save.h"

namespace {

// A click into an edit, which has no click signal of its own.
class ClickFilter : public QObject {
 public:
  // The filter is a child of the edit it watches, so Qt deletes it together with that edit.
  ClickFilter(QObject* owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}

 protected:
  // Only a press runs the handler. The base class returns false, so the event still reaches the
  // edit and it places its cursor as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

// Index 0 of each combo is a dash placeholder, so label k of kFormHinLabels sits at combo index
// k+1. Category numbers 1 to 63 whose name is empty are skipped, so a category's combo index need
// not be its number.
void s_combos_fill(TfMain& f) {
  f.cb_hin->addItem(QStringLiteral("-----"));
  for (const char16_t* label : kFormHinLabels) f.cb_hin->addItem(QString::fromUtf16(label));
  f.cb_cate->addItem(QStringLiteral("----"));
  for (int n = 1; n <= 63; ++n)
    if (const QString label = data::f_cate_name(n); !label.isEmpty()) f.cb_cate->addItem(label);
}

}  // namespace

void s_userdic_connect(TfMain& f) {
  s_combos_fill(f);
  s_on_guarded(f, f.b_dic_sort_r, &QPushButton::clicked, b_dic_sort_rClick);
  s_on_guarded(f, f.b_dic_sort_j, &QPushButton::clicked, b_dic_sort_jClick);
  s_on_guarded(f, f.b_word_reg, &QPushButton::clicked, b_word_regClick);
  s_on_guarded(f, f.b_word_save, &QPushButton::clicked, b_word_saveClick);
  s_on_guarded(f, f.b_word_add, &QPushButton::clicked, b_word_addClick);
  s_on_guarded(f, f.b_word_cancel, &QPushButton::clicked, b_word_cancelClick);
  s_on_guarded(f, f.b_word_edit, &QPushButton::clicked, b_word_editClick);
  s_on_guarded(f, f.b_word_del, &QPushButton::clicked, b_word_delClick);
  s_on_guarded(f, f.lb_user_word, &QListWidget::itemDoubleClicked, lb_user_wordDblClick);
  s_on_guarded(f, f.e_rik, &platform::Edit::changed, e_rikChange);
  s_on_guarded(f, f.e_rik2, &platform::Edit::changed, e_rik2Change);
  s_on_guarded(f, f.rb_rik0, &platform::RadioButton::click_handler, rb_rik0Click);
  s_on_guarded(f, f.rb_rik1, &platform::RadioButton::click_handler, rb_rik1Click);
  s_on_guarded(f, f.TrackBar2, &QSlider::valueChanged, TrackBar2Change);
  s_on_guarded(f, f.rbUserDic1, &platform::RadioButton::click_handler, rbUserDic1Click);
  s_on_guarded(f, f.rbUserDic0, &platform::RadioButton::click_handler, rbUserDic0Click);
  s_on_guarded(f, f.UserDic1, &QAction::triggered, UserDic1Click);
  s_on_guarded(f, f.b_dic_add, &QPushButton::clicked, b_dic_addClick);
  s_on_guarded(f, f.b_dic_del, &QPushButton::clicked, b_dic_delClick);
  s_on_guarded(f, f.b_dic_export, &QPushButton::clicked, b_dic_exportClick);
  s_on_guarded(f, f.b_dic_import, &QPushButton::clicked, b_dic_importClick);
  s_on_guarded(f, f.b_dic_edit, &QPushButton::clicked, b_dic_editClick);
  s_on_guarded(f, f.b_ud_reset, &QPushButton::clicked, b_ud_resetClick);
  s_on_guarded(f, f.lb_dic_name, &platform::ListBox::user_clicked, lb_dic_nameClick);
  s_on_guarded(f, f.lb_dic_name, &QListWidget::itemDoubleClicked, lb_dic_nameDblClick);
  // Only a pick of the user changes the page: a page set by the program raises nothing.
  QObject::connect(f.PageControl1->tabBar(), &QTabBar::tabBarClicked, &f, [&f](int index) {
    // A click on the current tab, or outside any tab (index -1), does nothing. Otherwise the page
    // is switched before the handler runs, so PageControl1Change already sees the new page.
    if (index < 0 || index == f.PageControl1->currentIndex()) return;
    f.PageControl1->setCurrentIndex(index);
    f_handler_guarded(f, [&f] { PageControl1Change(f); });
  });
  // The lambdas capture f by reference and reach the handler only through f_handler_guarded.
  f.e_rik->installEventFilter(new ClickFilter(f.e_rik, [&f] { f_handler_guarded(f, [&f] { e_rikClick(f); }); }));
  f.e_rik2->installEventFilter(
      new ClickFilter(f.e_rik2, [&f] { f_handler_guarded(f, [&f] { e_rik2Click(f); }); }));
}
