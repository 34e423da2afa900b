/*
 * Builds the export dialog, the progress window of the user-dictionary operations, and a
 * two-button radio group they use. Tf_export's constructor creates every control and places it in
 * a two-column grid, with the Russian-order options on the left and the Japanese-order options on
 * the right. It connects the export handlers only when the main window already exists.
 * FormActivate later sets every caption in the chosen language. Tf_progress is a counter label
 * above a bar. f_export and f_progress are the shared instances.
 */
#include "userdic/dic_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/export_connect.h"

// Both start null, and nothing in this file assigns them.
Tf_export* f_export = nullptr;
Tf_progress* f_progress = nullptr;

namespace {

// The box has no parent until a layout places it; adding it to the dialog's grid makes the dialog
// its parent.
QCheckBox* f_check(bool ticked) {
  auto* box = new QCheckBox;
  box->setChecked(ticked);
  return box;
}

}  // namespace

RadioGroup::RadioGroup(const QString& first, const QString& second, QWidget* owner) : QGroupBox(owner) {
  auto* row = new QHBoxLayout(this);
  // Both buttons end up in the same group box, which makes them mutually exclusive. Checking the
  // first one makes item_index 0 from the start.
  items_ = {new QRadioButton(first), new QRadioButton(second)};
  for (QRadioButton* item : items_) row->addWidget(item);
  items_[0]->setChecked(true);
}

int RadioGroup::item_index() const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (items_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::set_item_index(int index) {
  // Out-of-range indexes such as -1 or 2 are ignored and leave the current choice as it is.
  if (index >= 0 && index < static_cast<int>(items_.size())) items_[index]->setChecked(true);
}

Tf_export::Tf_export(QWidget* owner) : QDialog(owner) {
  b_rtf_ru = new QPushButton;
  b_rtf_jp = new QPushButton;
  cb_r_hin = f_check(true);
  cb_r_furi = f_check(true);
  cb_r_dsc_jp = f_check(true);
  // These boxes are hidden explicitly before the dialog is first shown, so they stay hidden when
  // it opens.
  cb_r_dsc_ru = f_check(false);
  cb_r_dsc_ru->setVisible(false);
  l_rtf_r_ru = new platform::Label;
  l_rtf_r_jp = new platform::Label;
  cb_j_furi = f_check(true);
  cb_j_dsc_jp = f_check(true);
  cb_j_dsc_ru = f_check(false);
  cb_j_dsc_ru->setVisible(false);
  l_rtf_j_jp = new platform::Label;
  l_rtf_j_ru = new platform::Label;
  l_rtf_op = new platform::Label;
  cb_dbl = f_check(false);
  cb_kei = f_check(false);
  cb_sort = f_check(true);
  rgRik = new RadioGroup(QStringLiteral("Symbol"), QStringLiteral("Color"));
  b_list = new QPushButton;
  rg_lang = new RadioGroup(QStringLiteral("Russian"), QStringLiteral("Japanese"));
  cb_sort_lang = f_check(true);
  b_file = new QPushButton;
  b_close = new QPushButton;
  l_dic_name = new platform::Label;
  l_dic_num = new platform::Label;
  l_dic_name->setVisible(false);
  l_dic_num->setVisible(false);

  auto* grid = new QGridLayout(this);
  // row advances after the right-hand widget of each pair, so each pair shares one grid row.
  // Widgets given a span of 1, 2 take the full width.
  int row = 0;
  grid->addWidget(b_rtf_ru, row, 0);
  grid->addWidget(b_rtf_jp, row++, 1);
  grid->addWidget(l_rtf_r_ru, row, 0);
  grid->addWidget(l_rtf_j_jp, row++, 1);
  grid->addWidget(cb_r_hin, row, 0);
  grid->addWidget(cb_j_furi, row++, 1);
  grid->addWidget(l_rtf_r_jp, row, 0);
  grid->addWidget(l_rtf_j_ru, row++, 1);
  grid->addWidget(cb_r_furi, row, 0);
  grid->addWidget(cb_j_dsc_jp, row++, 1);
  grid->addWidget(cb_r_dsc_jp, row, 0);
  grid->addWidget(cb_j_dsc_ru, row++, 1);
  // The hidden Russian-description box gets a row of its own in column 0.
  grid->addWidget(cb_r_dsc_ru, row++, 0);
  grid->addWidget(l_rtf_op, row++, 0, 1, 2);
  grid->addWidget(cb_dbl, row, 0);
  grid->addWidget(cb_kei, row++, 1);
  grid->addWidget(cb_sort, row, 0);
  grid->addWidget(rgRik, row++, 1);
  grid->addWidget(b_list, row, 0);
  grid->addWidget(rg_lang, row++, 1);
  grid->addWidget(cb_sort_lang, row++, 0, 1, 2);
  grid->addWidget(b_file, row++, 0, 1, 2);
  grid->addWidget(b_close, row++, 0, 1, 2);
  // The last row does not advance, because nothing follows the two hidden labels.
  grid->addWidget(l_dic_name, row, 0);
  grid->addWidget(l_dic_num, row, 1);
  resize(323, 370);
  connect(b_close, &QPushButton::clicked, this, &QDialog::close);
  // The main window is created first; the handlers work on it.
  if (fMain != nullptr) s_export_connect(*this, *fMain);
}

void Tf_export::FormActivate(int lang_flag) {
  const bool jp = lang_flag != 0;
  // One setter serves buttons, labels and check boxes alike, since all of them take setText. The
  // Japanese texts are UTF-8 literals, read with fromUtf8.
  const auto set = [jp](auto* control, const char* japanese, const char* english) {
    control->setText(jp ? QString::fromUtf8(japanese) : QString::fromUtf8(english));
  };
  setWindowTitle(jp ? QStringLiteral("ユーザ辞書のエクスポート")
                    : QStringLiteral("Export of User Dictionary"));
  set(b_rtf_ru, "ロシア語順RTFファイル出力", "RTF File Export by Russian Order");
  set(b_rtf_jp, "日本語順RTFファイル出力", "RTF File Export by Japanese Order");
  set(b_list, "単語リスト出力", "Word List Export");
  set(b_file, "インポート用ファイル出力", "Import File Export");
  set(b_close, "終了", "End");
  set(l_rtf_r_ru, "ロシア語", "Russian");
  set(l_rtf_r_jp, "+ 日本語訳", "+ Japanese");
  set(l_rtf_j_ru, "+ ロシア語訳", "+ Russian");
  set(l_rtf_j_jp, "日本語", "Japanese");
  set(l_rtf_op, "< RTFファイル出力オプション >", "< RTF File Export Option >");
  set(cb_r_hin, "+ 品詞", "+ Part of Speech");
  set(cb_r_dsc_ru, "+ ロシア語解説", "+ Rs Descript");
  set(cb_r_furi, "+ [ふりがな]", "+ [Kana]");
  set(cb_r_dsc_jp, "+ 日本語語解説", "+ Jp Descript");
  set(cb_j_furi, "+ ふりがな", "+ Kana");
  set(cb_j_dsc_ru, "+ ロシア語解説", "+ Rs Descript");
  set(cb_j_dsc_jp, "+ 日本語語解説", "+ Jp Descript");
  set(cb_dbl, "見出し語の重複表示", "Duplicated Word Display");
  set(cb_kei, "罫線表示", "Ruled Line Display");
  set(cb_sort, "見出し語で並べ替えて出力", "Export after Sort");
  set(cb_sort_lang, "出力言語で並べ替えて出力", "Export after Sort");
  // Radio groups carry a title rather than text, so they are set separately.
  rgRik->setTitle(jp ? QStringLiteral("力点表示") : QStringLiteral("Accent Display"));
  rg_lang->setTitle(jp ? QStringLiteral("言語") : QStringLiteral("Language"));
}

// Qt::Window makes the progress widget a separate top-level window even when it has an owner.
Tf_progress::Tf_progress(QWidget* owner) : QWidget(owner, Qt::Window) {
  auto* column = new QVBoxLayout(this);
  // The counter reads "0/0" until something sets it.
  Label1 = new platform::Label(QStringLiteral("0/0"));
  Label1->setAlignment(Qt::AlignCenter);
  ProgressBar1 = new QProgressBar;
  // The bar draws no percentage; the label carries the count.
  ProgressBar1->setTextVisible(false);
  column->addWidget(Label1);
  column->addWidget(ProgressBar1);
  resize(338, 65);
}
