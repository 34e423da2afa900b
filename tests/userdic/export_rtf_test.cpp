// The RTF export of a user dictionary: the table in both orders with the dialog's options, the
// fallback to standard translations, the user files, and the ways it ends without a file.
#include "userdic/export_rtf.h"

#include <QFile>

#include "export_fixture.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/dic_windows.h"
#include "userdic/export_connect.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

// Each run calls the order's handler directly and writes to out.rtf outside the installation
// folder.
class ExportRtfTest : public ExportTest {
 protected:
  QString f_out() const { return f_outside("out.rtf"); }
  QByteArray f_export_run(TfMain& f, int order) {
    return f_export_to(f_out(), [&f, order] { order == 0 ? b_rtf_ruClick(f) : b_rtf_jpClick(f); });
  }
  // The cells of row k (0-based) behind its row definition.
  static QByteArray f_row(const QByteArray& doc, int k) {
    const QByteArray start = "\\qj";
    int at = -1;
    for (int i = 0; i <= k; ++i) at = doc.indexOf(start, at + 1);
    const int from = at + start.size();
    return doc.mid(from, doc.indexOf("\\row", from) - from);
  }
};

const QByteArray kJa = "\\uc1\\u23478\\'20";                    // 家
const QByteArray kNeko = "\\uc1\\u29483\\'20";                  // 猫
const QByteArray kYa = "\\uc1\\u1071\\'20";                     // Я
const QByteArray kIe = "\\uc1\\u12356\\'20\\uc1\\u12360\\'20";  // いえ

TEST_F(ExportRtfTest, RussianOrderWritesOneRowPerPairAndBlanksARepeatedHeadword) {
  TfMain& f = f_open({"000000100001", "000000100002", "000000101001"});
  const QByteArray doc = f_export_run(f, 0);
  EXPECT_EQ(boxes.shown[1].text, "Miner.rtf");
  EXPECT_TRUE(doc.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0"));
  EXPECT_TRUE(doc.endsWith("\\row\\pard}\r\n"));
  // The whole document is one line, with a single CRLF after the closing brace.
  EXPECT_EQ(doc.count("\r\n"), 1);
  EXPECT_EQ(doc.count("\\trowd"), 3);
  // With the default options, the Russian order has three cells per row, whose right edges are
  // 3287, 4227 and 9167 twips. There is one such definition for each of the three pairs.
  EXPECT_EQ(doc.count("\\cellx3287\\cellx4227\\cellx9167\\pard\\intbl\\nowidctlpar\\qj"), 3);
  EXPECT_FALSE(doc.contains("brdr"));

  const QByteArray first = f_row(doc, 0);
  // \lang1049 with \f0 marks Russian text and \lang1041 with \f1 Japanese. \fs20 is 10 points,
  // since \fs counts half-points.
  EXPECT_TRUE(first.startsWith("\\lang1049\\f0\\fs20\\uc1\\u1076\\'20")) << first.toStdString();  // д
  EXPECT_TRUE(first.contains("\\lang1041\\f1\\fs20\\cell"));
  // In Russian order, the Japanese word is followed by its reading in brackets, inside the same
  // cell.
  EXPECT_TRUE(first.contains(kJa + " [" + kIe + "]\\cell")) << first.toStdString();
  // Same headword: empty headword and part-of-speech cells; its translation has a description.
  const QByteArray second = f_row(doc, 1);
  EXPECT_TRUE(second.startsWith("\\cell\\cell")) << second.toStdString();
  EXPECT_TRUE(second.contains("]\\par")) << second.toStdString();
  // A Russian letter inside a Japanese translation switches the font and back.
  EXPECT_TRUE(f_row(doc, 2).contains(kNeko + "\\lang1049\\f0" + kYa + "\\lang1041\\f1 ["));
}

TEST_F(ExportRtfTest, OptionsShapeTheColumnsBordersAndRepeats) {
  TfMain& f = f_open({"000000100001", "000000100002"});
  // These five boxes together add borders, repeat the headword on the second row, and drop the
  // part-of-speech column, the bracketed reading and the description.
  f_export->cb_kei->setChecked(true);
  f_export->cb_dbl->setChecked(true);
  f_export->cb_r_hin->setChecked(false);
  f_export->cb_r_furi->setChecked(false);
  f_export->cb_r_dsc_jp->setChecked(false);
  const QByteArray doc = f_export_run(f, 0);
  // Each of the two rows gets a left row border and bordered cells.
  EXPECT_EQ(doc.count("\\trbrdrl\\brdrs\\brdrw10 "), 2);
  EXPECT_EQ(doc.count("\\brdrs \\cellx3287"), 2);
  EXPECT_EQ(doc.count("\\brdrs \\cellx9167"), 2);
  EXPECT_FALSE(doc.contains("4227"));
  const QByteArray second = f_row(doc, 1);
  EXPECT_TRUE(second.startsWith("\\lang1049\\f0\\fs20")) << second.toStdString();
  EXPECT_FALSE(second.contains(" ["));
  EXPECT_FALSE(second.contains("\\par"));
  // Without the middle column only two cells remain, so the edge at 4227 is gone.
  EXPECT_EQ(second.count("\\cell"), 2);
}

TEST_F(ExportRtfTest, JapaneseOrderGroupsByJapaneseWord) {
  TfMain& f = f_open({"000000101001", "000000101002", "000000100001"});
  const QByteArray doc = f_export_run(f, 1);
  EXPECT_EQ(boxes.shown[1].text, "Minej.rtf");
  // In Japanese order the edges are 3287, 6227 and 9167, and the reading has a cell of its own.
  EXPECT_EQ(doc.count("\\cellx3287\\cellx6227\\cellx9167"), 3);
  EXPECT_TRUE(f_row(doc, 0).startsWith("\\lang1041\\f1\\fs20" + kNeko + "\\cell"));
  // Both translations of кот share the Japanese word 猫: the second row leaves it out.
  EXPECT_TRUE(f_row(doc, 1).startsWith("\\cell\\cell\\lang1049\\f0\\fs20")) << f_row(doc, 1).toStdString();
  EXPECT_TRUE(f_row(doc, 2).startsWith("\\lang1041\\f1\\fs20" + kJa + "\\cell" + kIe + "\\cell"));

  f_export->cb_j_furi->setChecked(false);
  const QByteArray narrow = f_export_run(f, 1);
  // With cb_j_furi cleared, the reading column goes and two cells remain.
  EXPECT_EQ(narrow.count("\\cellx3287\\cellx9167\\pard"), 3);
}

// A pair is registered through the word-registration form into user dictionary 0 and the list is
// saved. The export must then take the word, its reading and the Russian headword from the user
// files.
TEST_F(ExportRtfTest, UserPairIsReadFromTheUserFiles) {
  TfMain& f = f_open({});
  // Registration shows messages of its own, so unscripted messages are allowed until the export
  // starts.
  boxes.allow_messages = true;
  f.lb_dic_name->set_item_index(0);
  f.e_new_word_ru->setText("Ёжик");
  f.e_rik2->setText("0");
  f.e_rik->setText("1");
  f.e_new_word_jp->setText("ハリネズミ");
  f.e_new_word_yomi->setText("はりねずみ");
  b_word_regClick(f);
  ASSERT_EQ(f.lb_user_word_ndx->count(), 1);
  s_word_list_save(f);
  boxes.allow_messages = false;
  const QByteArray doc = f_export_run(f, 0);
  EXPECT_TRUE(doc.contains("\\uc1\\u12495\\'20"));                                          // ハ
  EXPECT_TRUE(doc.contains(" [\\uc1\\u12399\\'20"));                                        // [は
  EXPECT_TRUE(doc.contains("\\lang1049\\f0\\fs20\\uc1\\u1025\\'20")) << doc.toStdString();  // Ё
  // After the export, every slot still open must point at the path the state records for it.
  for (int s = 0; s < data::kSlotCount; ++s) {
    if (f.st.slot[s].is_open()) {
      EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
    }
  }
}

TEST_F(ExportRtfTest, NoCancelOrAnEmptyListWritesNothing) {
  TfMain& f = f_open({});
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(f_out());
  b_rtf_ruClick(f);
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(QString());
  b_rtf_ruClick(f);
  boxes.expect_question(platform::kAnswerNo);
  b_rtf_jpClick(f);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_FALSE(QFile::exists(f_out()));
  EXPECT_TRUE(boxes.script.empty());
}

TEST_F(ExportRtfTest, AnUnwritableFileIsReportedNotCompleted) {
  TfMain& f = f_open({"000000100001"});
  // The folder "missing" does not exist, so opening the file fails. The message carries the
  // system's reason and replaces the completion message.
  const QString path = f_outside("missing/out.rtf");
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(path);
  boxes.expect_message();
  b_rtf_ruClick(f);
  EXPECT_EQ(boxes.messages(),
            QStringList({"File " + path + " cannot be written: No such file or directory."}));
}

}  // namespace
