// Controls whose behaviour the program relies on beyond what Qt's own widgets do: which events
// fire for a user's action and which also for the program's own changes.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

class QToolButton;

namespace platform {

class PageTabBar;

// The character set of a control's font tells the program the language of its text.
constexpr int kCharsetDefault = 1;
constexpr int kCharsetJapanese = 128;
constexpr int kCharsetRussian = 204;

// Stored as a property of the widget; a widget never set reads kCharsetDefault.
void set_font_charset(QWidget* w, int charset);
int font_charset(const QWidget* w);

// A label that shows its text as it stands. Qt reads a label's text as markup whenever it looks
// like HTML; the program's labels carry dictionary names, words and paths that come from users
// and files, so none of them is ever read that way.
class Label : public QLabel {
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& text, QWidget* parent = nullptr);
};

// click_handler() fires when the button becomes checked, by the user or by setChecked(true);
// not when it becomes unchecked (also not for the sibling a check unchecks) nor when it was
// checked already.
class RadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit RadioButton(QWidget* parent = nullptr);
  explicit RadioButton(const QString& text, QWidget* parent = nullptr);
 signals:
  void click_handler();
};

// click_handler() fires on every change of state, by the user or by code.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  explicit CheckBox(const QString& text, QWidget* parent = nullptr);
 signals:
  void click_handler();
};

// user_changed(index) fires only when the user picks another page on the tab bar (mouse,
// keys or wheel), never for setCurrentIndex/setCurrentWidget or for a page the control itself
// selects when the current one is removed or hidden.
class PageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);

  // A page without a tab can still be made current by code; it then shows without a tab.
  void set_page_tab_visible(QWidget* page, bool visible);
  bool page_tab_visible(QWidget* page) const;  // false for a widget that is no page here

 signals:
  void user_changed(int index);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void on_current_changed(int index);
  PageTabBar* bar_;
  int user_events_ = 0;  // nesting depth of the user's key presses being handled
};

// user_clicked() fires only for a user's pick: a mouse click on an item (also on the current
// one) or a key that moves the current item. Code that sets the current row or fills the
// list never fires it.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  int item_index() const;  // the current row, -1 when none
  // Makes `index` the current and selected row; -1 or a row out of range leaves none.
  void set_item_index(int index);

 signals:
  void user_clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool pressed_ = false;
  int row_at_press_ = -1;
};

// changed() fires whenever the text really changes, by typing or by setText; setText with the
// text the edit already holds fires nothing.
class Edit : public QLineEdit {
  Q_OBJECT
 public:
  explicit Edit(QWidget* parent = nullptr);
 signals:
  void changed();

 private:
  QString last_text_;
};

// An up-down control: two arrow buttons that step a position within a range. An associated
// edit shows the position as a decimal number; a number typed into it within the range
// becomes the position. The two buttons share the height of one edit, beside which it stands.
class UpDown : public QWidget {
  Q_OBJECT
 public:
  explicit UpDown(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Also brings the position into the new range. A min above max is swapped.
  void set_range(int min, int max);
  int minimum() const { return min_; }
  int maximum() const { return max_; }

  int position() const { return position_; }
  // Clamps to the range.
  void set_position(int position);

  // The edit that shows the position (not owned); nullptr detaches it.
  void set_associate(QLineEdit* edit);
  QLineEdit* associate() const { return associate_; }

 signals:
  void position_changed(int position);

 private:
  void show_position();
  void on_associate_edited(const QString& text);

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  QPointer<QLineEdit> associate_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

}  // namespace platform
