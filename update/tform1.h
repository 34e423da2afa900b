// The updater's only window: one line that tells the outcome of the update run, the release it
// carries and an OK button that ends the program.
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The box an error is shown in, built but not shown. Its text is plain: it may name a path or
// quote the settings file, which are never read as markup.
std::unique_ptr<QMessageBox> f_error_box(const QString& message);

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1();

  // Runs the whole update; called once, after construction and before the window is shown.
  void FormCreate();

  QPlainTextEdit* Memo1;  // unused, kept hidden
  QLabel* version;        // "Version " and a version text
  QLabel* Label1;         // the outcome of the run
  QPushButton* Button1;   // OK

  // Shows an error that ended the run before it had an outcome (a version text that is not a
  // number, a settings file that cannot be read or written). A message box unless replaced.
  std::function<void(const QString&)> report_error;
  // Shows how far the run's long work has come (the bytes of the files read so far): the window
  // is shown with the figure, before the run ends, unless replaced.
  std::function<void(qint64 bytes)> report_progress;

 protected:
  // Enter and Return press OK, the window's default button, wherever the focus is.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();
  void s_labels_fit();
  void s_progress_show(qint64 bytes);
};

// The window of the running program.
extern TForm1* Form1;
