// The separate translation and phrase list windows that mirror the search page's lists. They
// keep no ids: an item's entry id stands at the same index of the main window's lbTrans or
// lbPhrase. The entry pages fill them with the main window's lists, shown or not; closing a
// window only hides it.
#pragma once

#include <QWidget>

namespace platform {
class ListBox;
}

class TfWordTrans : public QWidget {
  Q_OBJECT

 public:
  explicit TfWordTrans(QWidget* owner = nullptr);

  // Opens the picked item's entry: a list with the Japanese character set shows Japanese words,
  // any other Russian ones. An empty list does nothing.
  void lbWordTransClick();

  platform::ListBox* lbWordTrans = nullptr;
};

class TfWordPhrase : public QWidget {
  Q_OBJECT

 public:
  explicit TfWordPhrase(QWidget* owner = nullptr);

  // Opens the picked phrase's entry.
  void lbWordPhraseClick();

  platform::ListBox* lbWordPhrase = nullptr;
};

extern TfWordTrans* fWordTrans;
extern TfWordPhrase* fWordPhrase;
