// The word-forms window: a row of buttons over its own browser, which shows the inflection
// tables of the current entry (the page file "samp3.htm"). Created hidden at start-up, it lives
// until the end; closing it only hides it.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace platform {
class PageView;
}

class TfHenka : public QWidget {
  Q_OBJECT

 public:
  explicit TfHenka(QWidget* owner = nullptr);

  // Click handlers of the buttons and the activation handler; henka_buttons.cpp.
  void b_henkaClick();
  void b_nogenClick();
  void b_nokaClick();
  void b_higenClick();
  void b_hikaClick();
  void b_saishoClick();
  void b_closeClick();
  void FormActivate();

  QWidget* Panel1 = nullptr;
  QPushButton* b_henka = nullptr;  // rebuilds the main table
  // The participle tables: active present and past, passive present and past.
  QPushButton* b_nogen = nullptr;
  QPushButton* b_saisho = nullptr;  // overlaps b_nogen and b_noka; never shown with them
  QPushButton* b_noka = nullptr;
  QPushButton* b_higen = nullptr;
  QPushButton* b_hika = nullptr;
  QPushButton* b_close = nullptr;
  QWidget* Panel2 = nullptr;
  platform::PageView* WebBrowser1 = nullptr;

 protected:
  bool event(QEvent* e) override;
};

extern TfHenka* fHenka;
