// The bundled sample, searched as a person would: type, look at the list, press Enter.
#include <QCoreApplication>
#include <QKeyEvent>

#include "lookup/lookup_fixture.h"
#include "platform/page_view.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

using testing_support::f_sample_source;

class SearchEndToEnd : public LookupTest {};

TEST_F(SearchEndToEnd, TypingASampleHeadwordAndEnterShowsItsEntryPageAndRecordsIt) {
  TfMain& f = f_start(f_sample_source());
  f.show();
  // Each prefix is set separately so the text-change handler runs once per keystroke, as if typed.
  for (const QString& typed : {QStringLiteral("д"), QStringLiteral("до")}) f.eInput->setText(typed);
  EXPECT_TRUE(f.lbAssistSelect->isVisible());
  EXPECT_TRUE(f_items(*f.lbAssistSelect).contains("дом"));

  f.eInput->setText("дом");
  // The search is triggered by a key-release of Return sent straight to the input box, not by
  // calling s_find.
  QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(f.eInput, &enter);

  EXPECT_FALSE(f.lbAssistSelect->isVisible());
  EXPECT_EQ(f.lbSelA->text(), "[1/1]");
  EXPECT_EQ(f_items(*f.lbWordSelect), QStringList({"дом"}));
  // The entry page is written to samp2.htm in the install folder, and the page view must point at
  // that file.
  const QString page_path = install->folder() + "/samp2.htm";
  QFile page(page_path);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains("дом"));
  EXPECT_EQ(f.wbTrans->current_path(), page_path);
  EXPECT_EQ(f_items(*f.lbHistoryRu).value(0), "дом");

  // The history reaches its file at shut-down.
  f.close();
  QFile history(install->folder() + "/historyr");
  ASSERT_TRUE(history.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(history.readAll()).contains("дом"));
}

}  // namespace
