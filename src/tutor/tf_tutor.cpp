#include "tutor/tf_tutor.h"

#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TfTutor* fTutor = nullptr;

TfTutor::TfTutor(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("Basic Word List"));
  auto* column = new QVBoxLayout(this);
  for (auto& list : lbLevel) {
    list = new QListWidget;
    column->addWidget(list);
  }
  resize(328, 478);
}

QString TfTutor::f_level_path(int level) const {
  return fMain->level_list_prefix + QString::number(level) + fMain->data_ext;
}

void TfTutor::FormCreate() {
  if (fMain->st.not_installed != 0) return;
  resize(fMain->lTutorWidth->text().toInt(), fMain->lTutorHeight->text().toInt());
  for (int level = 0; level < 5; ++level) {
    const QString path = f_level_path(level);
    const auto lines = platform::read_lines(path, platform::TextEncoding::CodePage);
    level_loaded_[level] = lines.has_value();
    if (!lines) {
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be opened."));
      continue;
    }
    lbLevel[level]->clear();
    lbLevel[level]->addItems(*lines);
  }
}

void TfTutor::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfTutor::FormClose() { t_close_save(); }

void TfTutor::t_close_save() {
  if (fMain->st.not_installed != 0) return;
  for (int level = 0; level < 5; ++level) {
    if (!level_loaded_[level]) continue;
    QStringList lines;
    for (int i = 0; i < lbLevel[level]->count(); ++i) lines << lbLevel[level]->item(i)->text();
    const QString path = f_level_path(level);
    if (!platform::write_lines(path, lines, platform::TextEncoding::CodePage))
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be written."));
  }
  fMain->lTutorWidth->setText(QString::number(width()));
  fMain->lTutorHeight->setText(QString::number(height()));
}
