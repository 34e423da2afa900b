// The word-forms window: shows the inflection tables of the current entry in its own browser.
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

  platform::PageView* WebBrowser1 = nullptr;
  QPushButton* b_saisho = nullptr;
  // The participle tables: active present and past, passive present and past.
  QPushButton* b_nogen = nullptr;
  QPushButton* b_noka = nullptr;
  QPushButton* b_higen = nullptr;
  QPushButton* b_hika = nullptr;
};

extern TfHenka* fHenka;
