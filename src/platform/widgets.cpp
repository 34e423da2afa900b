/*
 * Qt widget subclasses that change which signals fire, plus a font character-set tag kept as a
 * widget property. RadioButton and CheckBox pass on Qt's change signals. PageControl and its
 * PageTabBar count how deeply user input handlers are nested, and report a page change only while
 * such a handler runs. ListBox compares the current row before and after a press or key. UpDown
 * clamps a position into its range and copies it into an associated QLineEdit, taking numbers
 * typed there back.
 */
#include "platform/widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace platform {

namespace {

constexpr char kCharsetProperty[] = "font_charset";

}  // namespace

void set_font_charset(QWidget* w, int charset) { w->setProperty(kCharsetProperty, charset); }

int font_charset(const QWidget* w) {
  const QVariant value = w->property(kCharsetProperty);
  // A widget whose property was never set holds an invalid QVariant and so reads kCharsetDefault.
  return value.isValid() ? value.toInt() : kCharsetDefault;
}

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
  // The format is set before the text, so the text is never shown as markup, not even once.
  setTextFormat(Qt::PlainText);
  setText(text);
}

RadioButton::RadioButton(QWidget* parent) : RadioButton(QString(), parent) {}

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  // toggled fires only on a real change, so setChecked(true) on a button that is already checked
  // emits nothing.
  connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
    if (checked) emit click_handler();
  });
}

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  connect(this, &QCheckBox::stateChanged, this, [this](int) { emit click_handler(); });
}

// Counts the user's input that the tab bar is handling, so that a page change can be told
// apart from one made by code.
class PageTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  // Above zero only while a base input handler is on the stack. currentChanged is emitted
  // synchronously inside that handler, so PageControl sees the count raised.
  int user_events = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    as_user([&] { QTabBar::mousePressEvent(e); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    as_user([&] { QTabBar::mouseReleaseEvent(e); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    as_user([&] { QTabBar::mouseMoveEvent(e); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    as_user([&] { QTabBar::keyPressEvent(e); });
  }
#if QT_CONFIG(wheelevent)
  void wheelEvent(QWheelEvent* e) override {
    as_user([&] { QTabBar::wheelEvent(e); });
  }
#endif
  // Qt draws the current tab even when it is hidden, as a clipped scrap of its caption at the
  // bar's corner. A page shown without a tab leaves every visible tab unselected instead.
  void paintEvent(QPaintEvent* e) override {
    const int current = currentIndex();
    // With no tabs (-1) or a visible current tab, Qt's own drawing is correct.
    if (current < 0 || isTabVisible(current)) {
      QTabBar::paintEvent(e);
      return;
    }
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      QStyleOptionTab tab;
      // The current tab is hidden, so no tab drawn here is given the selected state.
      initStyleOption(&tab, i);
      painter.drawControl(QStyle::CE_TabBarTabShape, tab);
      painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
  }

 private:
  template <typename F>
  void as_user(F handle) {
    // Nested handlers raise the count once each and unwind back to its earlier value.
    ++user_events;
    handle();
    --user_events;
  }
};

PageControl::PageControl(QWidget* parent) : QTabWidget(parent), bar_(new PageTabBar(this)) {
  // Qt requires the tab bar to be set before any page is added, hence here in the constructor.
  setTabBar(bar_);
  connect(this, &QTabWidget::currentChanged, this, &PageControl::on_current_changed);
}

void PageControl::set_page_tab_visible(QWidget* page, bool visible) {
  const int index = indexOf(page);
  if (index >= 0) setTabVisible(index, visible);
}

bool PageControl::page_tab_visible(QWidget* page) const {
  const int index = indexOf(page);
  return index >= 0 && isTabVisible(index);
}

void PageControl::keyPressEvent(QKeyEvent* e) {
  // Ctrl+Tab and Ctrl+PageUp/PageDown are handled by the tab widget itself.
  ++user_events_;
  QTabWidget::keyPressEvent(e);
  --user_events_;
}

void PageControl::on_current_changed(int index) {
  // Code calling setCurrentIndex outside any input handler finds both counts at 0, so no signal
  // fires.
  if (user_events_ > 0 || bar_->user_events > 0) emit user_changed(index);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  // With single selection, the current row and the selected row are the same row.
  setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBox::item_index() const { return currentRow(); }

void ListBox::set_item_index(int index) {
  if (index < 0 || index >= count()) {
    // setCurrentRow(-1) alone can leave a row selected. For example, set_item_index(5) on 3 items
    // leaves no current row and no selection.
    setCurrentRow(-1);
    clearSelection();
    return;
  }
  setCurrentRow(index);
}

void ListBox::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  // Taken before the base handler moves the current row, so the release can tell whether the press
  // changed it.
  row_at_press_ = currentRow();
  QListWidget::mousePressEvent(e);
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
  // A release counts only when this list also got the matching left press. A press that began
  // elsewhere fires nothing.
  const bool was_pressed = pressed_ && e->button() == Qt::LeftButton;
  if (e->button() == Qt::LeftButton) pressed_ = false;
  QListWidget::mouseReleaseEvent(e);
  if (!was_pressed) return;
  const bool on_item = itemAt(e->position().toPoint()) != nullptr;
  // A release on empty space still counts when the press or drag moved the current row.
  if (on_item || currentRow() != row_at_press_) emit user_clicked();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
  const int before = currentRow();
  QListWidget::keyPressEvent(e);
  // A key that does not move, such as Down on the last row, fires nothing. Neither does one that
  // leaves no current row.
  if (currentRow() != before && currentRow() >= 0) emit user_clicked();
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == last_text_) return;
    last_text_ = text;
    emit changed();
  });
}

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (QToolButton* b : {up_, down_}) {
    // The vertical policy is Ignored, so the two buttons split the height that sizeHint gives.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // Holding a button repeats clicked, stepping once per repeat.
    b->setAutoRepeat(true);
    // Keeps keyboard focus in the associated edit.
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
  }
  // Stepping goes through set_position, so at the maximum the up button changes nothing and emits
  // nothing.
  connect(up_, &QToolButton::clicked, this, [this] { set_position(position_ + 1); });
  connect(down_, &QToolButton::clicked, this, [this] { set_position(position_ - 1); });
}

QSize UpDown::sizeHint() const {
  // Without an associate, the height of a default line edit lets the control line up with one.
  const int height = associate_ ? associate_->sizeHint().height() : QLineEdit().sizeHint().height();
  return {up_->sizeHint().width(), height};
}

void UpDown::set_range(int min, int max) {
  // For example, set_range(10, 0) gives the range 0..10. This also keeps std::clamp's precondition
  // min <= max.
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // For example, position 50 with a new range 0..10 becomes 10 and emits position_changed(10).
  set_position(position_);
}

void UpDown::set_position(int position) {
  const int clamped = std::clamp(position, min_, max_);
  const bool differs = clamped != position_;
  position_ = clamped;
  // Runs even when the position is unchanged, so the edit again shows the clamped value after a
  // rejected number was typed.
  show_position();
  if (differs) emit position_changed(position_);
}

void UpDown::set_associate(QLineEdit* edit) {
  if (associate_) disconnect(associate_, nullptr, this, nullptr);
  associate_ = edit;
  // The size hint depends on the associate's height.
  updateGeometry();
  if (!edit) return;
  // textEdited fires only for the user's typing, not for setText, so show_position's own writes do
  // not come back here.
  connect(edit, &QLineEdit::textEdited, this, &UpDown::on_associate_edited);
  show_position();
}

void UpDown::show_position() {
  const QString text = QString::number(position_);
  // Skipping an equal text leaves the edit's cursor and undo history alone.
  if (associate_ && associate_->text() != text) associate_->setText(text);
}

void UpDown::on_associate_edited(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  // With range 0..100, " 42 " is taken, while "150" or "abc" is ignored and stays in the edit as
  // typed.
  if (!ok || number < min_ || number > max_ || number == position_) return;
  // Bypasses set_position, so the edit is not rewritten while the user types (for example "07"
  // stays as it is).
  position_ = number;
  emit position_changed(position_);
}

}  // namespace platform
