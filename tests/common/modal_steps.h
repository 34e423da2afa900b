// Real modal boxes answered as a user would: each step gets the box on top when it shows, a box
// shown again once the one over it closed included (a file dialog after its question), and answers
// it. A box that shows when no step is left is a failure and is closed. File dialogs are answered
// by typing into them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace testing_support {

using ModalStep = std::function<void(QWidget* box)>;

// Runs `show`, which opens the boxes, and answers them with `steps` in turn.
inline void s_modal_steps(const std::function<void()>& show, const std::vector<ModalStep>& steps) {
  size_t next = 0;
  const QWidget* answered = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || top == answered) return;
    answered = top;
    // Answered from the event loop, not from inside the timer: an answer may open the next box,
    // whose own loop must still see the timer.
    const QPointer<QWidget> box(top);
    if (next >= steps.size()) {
      ADD_FAILURE() << "a box no step answers: " << top->metaObject()->className();
      QTimer::singleShot(0, top, [box] {
        if (auto* dialog = qobject_cast<QDialog*>(box.data())) dialog->reject();
      });
      return;
    }
    const ModalStep step = steps[next++];
    QTimer::singleShot(0, top, [box, step] {
      if (box != nullptr) step(box);
    });
  });
  poll.start(20);
  show();
  EXPECT_EQ(next, steps.size()) << "steps left unused";
}

// Types `name` into the file dialog `top` as a user does, and accepts it.
inline void s_file_typed(QWidget* top, const QString& name) {
  auto* box = qobject_cast<QFileDialog*>(top);
  ASSERT_NE(box, nullptr);
  auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  static_cast<QDialog*>(box)->accept();
}

// What a file dialog showed: the folder it opened in and its filters, joined by ";;".
struct FileDialogSeen {
  QString folder;
  QString filters;
};

// Runs `show`, which opens one file dialog; the dialog is looked at, then answered with `answer`
// (a path, typed) or cancelled when it is empty.
inline FileDialogSeen f_file_dialog_seen(const std::function<void()>& show, const QString& answer) {
  FileDialogSeen seen;
  s_modal_steps(show, {[&](QWidget* top) {
                  auto* box = qobject_cast<QFileDialog*>(top);
                  ASSERT_NE(box, nullptr);
                  seen.folder = box->directory().absolutePath();
                  seen.filters = box->nameFilters().join(QStringLiteral(";;"));
                  if (answer.isEmpty())
                    box->reject();
                  else
                    s_file_typed(box, answer);
                }});
  return seen;
}

}  // namespace testing_support
