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
};

extern TfHenka* fHenka;
