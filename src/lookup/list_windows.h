// The separate translation and phrase list windows that mirror the search page's lists.
#pragma once

#include <QWidget>

namespace platform {
class ListBox;
}

class TfWordTrans : public QWidget {
  Q_OBJECT

 public:
  explicit TfWordTrans(QWidget* owner = nullptr);
  platform::ListBox* lbWordTrans = nullptr;
};

class TfWordPhrase : public QWidget {
  Q_OBJECT

 public:
  explicit TfWordPhrase(QWidget* owner = nullptr);
  platform::ListBox* lbWordPhrase = nullptr;
};

extern TfWordTrans* fWordTrans;
extern TfWordPhrase* fWordPhrase;
