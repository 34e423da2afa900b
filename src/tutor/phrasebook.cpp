/*
 * Loads a phrasebook section of the master file into lbLevel and splices the edited list back into
 * the same place. The fields talk_start (1-based, 0 meaning nothing may be written) and
 * talk_length join a load to the later save, which reads the master again and keeps everything
 * outside the section. Topic-menu clicks and the radio buttons build or edit the code in l_talk,
 * then refill the list through t_list_fill.
 */
#include "tutor/phrasebook.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "data/folder_guard.h"
#include "data/phrasebook_tags.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "tutor/phrasebook_sections.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_list_file.h"
#include "tutor/tutor_lists.h"

namespace {

// The master as one text in which every line ends with CR LF, its byte-order mark dropped.
std::optional<QString> f_master_text(const TfTutor& t) {
  const auto lines = platform::read_lines(t.talk_master_path, platform::TextEncoding::Utf8);
  if (!lines) {
    platform::dialogs().message(QStringLiteral("File ") + t.talk_master_path +
                                QStringLiteral(" cannot be opened."));
    return std::nullopt;
  }
  QString text;
  // Load and save both normalise the text this way, so the offsets kept by the load still fit the
  // text the save reads.
  for (const QString& line : *lines) text += line + QStringLiteral("\r\n");
  return text;
}

// For example, code "50" gives the tag "lv_50".
QString f_tag(const QString& code) { return QStringLiteral("lv_") + code; }

void s_radio_clear(platform::RadioButton* rb) {
  // Qt ignores setChecked(false) on the checked button of an auto-exclusive set, so exclusivity is
  // turned off for the moment.
  rb->setAutoExclusive(false);
  rb->setChecked(false);
  rb->setAutoExclusive(true);
}

// The phrasebook code with the character at `from_end` (1 the last) replaced by `digit`.
void s_talk_digit(TfTutor& t, int from_end, QChar digit) {
  QString code = t.l_talk->text();
  // A code too short to hold that position is left as it is.
  if (code.size() < from_end) return;
  // For example, "1t20011" with from_end 1 and '0' becomes "1t20010".
  code[code.size() - from_end] = digit;
  t.l_talk->setText(code);
}

}  // namespace

void t_talk_load(TfTutor& t, const QString& code) {
  if (code.size() == 1) return;
  const QStringList& tags = data::f_phrasebook_tags();
  const QString tag = f_tag(code);
  const qsizetype k = tags.indexOf(tag);
  // An unknown tag returns before talk_start is touched, so the section read before stays the save
  // target.
  if (k < 0) return;
  const auto text = f_master_text(t);
  // A master that cannot be read also leaves the earlier section as the save target.
  if (!text) return;
  // A master without this tag, or whose next tag is missing or out of order, gives an empty list
  // that is never written back: a section that cannot be told from its neighbours must not be
  // rewritten.
  t.talk_start = 0;
  // Cleared first, so any failure below leaves talk_start at 0, which t_talk_save refuses.
  t.talk_length = 0;
  t.lbLevel->clear();
  const std::optional<TalkSection> section = f_talk_section(*text, k);
  if (!section) return;
  // Stored one higher, so a section starting at offset 0 is told apart from the 0 that means none.
  t.talk_start = static_cast<int>(section->start) + 1;
  t.talk_length = static_cast<int>(section->length);
  t.lbLevel->addItems(platform::split_lines(text->mid(section->start, section->length)));
}

void t_talk_save(TfTutor& t, const QString& code) {
  // talk_start at 0 means no section was read, or the last read failed.
  if (code.size() == 1 || t.talk_start <= 0) return;
  if (!data::f_install_kept(fMain->st)) return;
  const auto text = f_master_text(t);
  if (!text) return;
  const qsizetype start = t.talk_start - 1;
  // A master that has shrunk since the load no longer holds the old section, so nothing is
  // written.
  if (start + t.talk_length > text->size()) return;
  QString body;
  for (int i = 0; i < t.lbLevel->count(); ++i) body += t.lbLevel->item(i)->text() + QStringLiteral("\r\n");
  // For example, start 100, old length 40 and a 55-character body give text[0..100) + body +
  // text[140..).
  const QString written = text->left(start) + body + text->mid(start + t.talk_length);
  // The UTF-8 byte-order mark that reading drops is written back in front.
  if (!platform::write_bytes(t.talk_master_path, QByteArray("\xEF\xBB\xBF") + written.toUtf8())) {
    platform::dialogs().message(QStringLiteral("File ") + t.talk_master_path +
                                QStringLiteral(" cannot be written."));
    return;
  }
  // The section now has this length; a second save (the closing runs twice at shut-down) must
  // not cut into the next section.
  t.talk_length = static_cast<int>(body.size());
}

void s_topic_choose(TfTutor& t, int index) {
  // lbLine keeps the menu row that was clicked.
  t.lbLine->setText(QString::number(index));
  const QStringList& topics = f_talk_topics();
  // A row beyond the topic table counts as a heading.
  const int digit = index < topics.size() ? topics[index].left(1).toInt() : 0;
  if (digit == 0) {
    // A heading leaves both content buttons cleared and disabled, and the phrasebook code
    // unchanged.
    for (platform::RadioButton* rb : {t.rbCont0, t.rbCont1}) {
      s_radio_clear(rb);
      rb->setEnabled(false);
    }
    return;
  }
  if (digit == 3) {
    s_radio_clear(t.rbCont0);
    t.rbCont0->setEnabled(true);
    t.rbCont1->setEnabled(true);
    // A topic with both words and phrases offers both buttons and starts on phrases.
    t.rbCont1->setChecked(true);
    t.gbCont->setEnabled(true);
  } else if (digit == 1) {
    t.rbCont0->setEnabled(true);
    // Only words: rbCont0. Any other digit falls to the next branch, which offers phrases only.
    t.rbCont0->setChecked(true);
    t.rbCont1->setEnabled(false);
  } else {
    t.rbCont0->setEnabled(false);
    t.rbCont1->setEnabled(true);
    t.rbCont1->setChecked(true);
  }
  const QString line = t.lbLevel->item(index)->text().trimmed();
  // The first word of the menu line. A line without a blank gives indexOf -1, and left(-1) returns
  // the whole line.
  QString topic = line.left(line.indexOf(QLatin1Char(' ')));
  for (int n = 0; n < 4 && topic.contains(QLatin1Char('.')); ++n)
    topic[topic.indexOf(QLatin1Char('.'))] = QLatin1Char('t');
  // For example, topic "1t2" with rbCont1 and rbLang1 checked gives "1t20011".
  t.l_talk->setText(topic + (t.rbCont0->isChecked() ? QStringLiteral("000") : QStringLiteral("001")) +
                    (t.rbLang0->isChecked() ? QStringLiteral("0") : QStringLiteral("1")));
  t_list_fill(t, true);
}

void TfTutor::b_menuClick() {
  l_talk->setText(rbLang0->isChecked() ? QStringLiteral("50") : QStringLiteral("51"));
  t_list_fill(*this, true);
}

void TfTutor::rbCont0Click() {
  // A menu code has no content digit, so the content buttons do nothing there.
  if (l_talk->text().startsWith(QLatin1Char('5'))) return;
  // The new list is shown from its first item.
  ecurrent->setText(QStringLiteral("1"));
  // The second character from the end is the content digit: "1t20011" becomes "1t20001".
  s_talk_digit(*this, 2, QLatin1Char('0'));
  t_list_fill(*this, true);
}

void TfTutor::rbCont1Click() {
  if (l_talk->text().startsWith(QLatin1Char('5'))) return;
  ecurrent->setText(QStringLiteral("1"));
  s_talk_digit(*this, 2, QLatin1Char('1'));
  t_list_fill(*this, true);
}

void TfTutor::rbLang0Click() {
  // The language buttons have no menu guard: on a menu they switch "51" to "50", since the
  // language is also the last digit there.
  s_talk_digit(*this, 1, QLatin1Char('0'));
  t_list_fill(*this, true);
}

void TfTutor::rbLang1Click() {
  s_talk_digit(*this, 1, QLatin1Char('1'));
  t_list_fill(*this, true);
}
