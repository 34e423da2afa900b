// The export dialog and the progress window of the user-dictionary operations.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

// A titled group of radio buttons laid out in two columns; item -1 when none is checked.
class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& first, const QString& second, QWidget* owner = nullptr);
  int item_index() const;
  void set_item_index(int index);

 private:
  std::array<QRadioButton*, 2> items_{};
};

class Tf_export : public QDialog {
  Q_OBJECT

 public:
  explicit Tf_export(QWidget* owner = nullptr);

  // Sets the captions by the interface language (1 Japanese, 0 English).
  void FormActivate(int lang_flag);

  QPushButton* b_rtf_ru = nullptr;
  QPushButton* b_rtf_jp = nullptr;
  QCheckBox* cb_r_hin = nullptr;
  QCheckBox* cb_r_furi = nullptr;
  QCheckBox* cb_r_dsc_jp = nullptr;
  QCheckBox* cb_r_dsc_ru = nullptr;  // hidden
  QLabel* l_rtf_r_ru = nullptr;
  QLabel* l_rtf_r_jp = nullptr;
  QCheckBox* cb_j_furi = nullptr;
  QCheckBox* cb_j_dsc_jp = nullptr;
  QCheckBox* cb_j_dsc_ru = nullptr;  // hidden
  QLabel* l_rtf_j_jp = nullptr;
  QLabel* l_rtf_j_ru = nullptr;
  QLabel* l_rtf_op = nullptr;
  QCheckBox* cb_dbl = nullptr;
  QCheckBox* cb_kei = nullptr;
  QCheckBox* cb_sort = nullptr;
  RadioGroup* rgRik = nullptr;  // 0 "Symbol", 1 "Color"
  QPushButton* b_list = nullptr;
  RadioGroup* rg_lang = nullptr;  // 0 "Russian", 1 "Japanese"
  QCheckBox* cb_sort_lang = nullptr;
  QPushButton* b_file = nullptr;
  QPushButton* b_close = nullptr;
  QLabel* l_dic_name = nullptr;  // hidden: the name of the dictionary to export
  QLabel* l_dic_num = nullptr;   // hidden: its attribute line
};

class Tf_progress : public QWidget {
  Q_OBJECT

 public:
  explicit Tf_progress(QWidget* owner = nullptr);
  QLabel* Label1 = nullptr;  // the counter, "i/n"
  QProgressBar* ProgressBar1 = nullptr;
};

extern Tf_export* f_export;
extern Tf_progress* f_progress;
