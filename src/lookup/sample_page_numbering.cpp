/*
 * Switches the kept text page of the sample between two forms of each word link. In the plain form
 * the word itself links into the dictionary frame; in the numbered form the word is an anchor
 * followed by a separate link that shows its label in brackets. The button handler picks the
 * direction from its own caption, rewrites f.word_page_buffer, saves it as samp0.htm and reloads
 * the frame page.
 */
#include "lookup/sample_page_numbering.h"

#include <QPushButton>

#include "data/html_page.h"
#include "mainwin/tf_main.h"

namespace {

constexpr int kMainBrowser = 0;
const QString kName = QStringLiteral("<a name=#");
const QString kHref = QStringLiteral("<a href=samp1.htm#");
const QString kTarget = QStringLiteral(" target=dic>");
const QString kClose = QStringLiteral("</a>");

// The text of `rest` up to and including the first `end` (all of it when absent); it is
// dropped from `rest`.
QString f_take_through(QString& rest, const QString& end) {
  const int at = rest.indexOf(end);
  const int length = at < 0 ? rest.size() : at + end.size();
  const QString taken = rest.left(length);
  rest.remove(0, length);
  return taken;
}

}  // namespace

QString f_numbers_removed(const QString& page) {
  QString rest = page;
  QString result;
  // The bound only caps the rounds; each round consumes one link, and the loop ends as soon as no
  // anchor is left.
  for (int round = 0; round < page.size(); ++round) {
    const int at = rest.indexOf(kName);
    if (at < 0) break;
    result += rest.left(at) + kHref;
    rest.remove(0, at + kName.size());
    const QString name = f_take_through(rest, QStringLiteral(">"));
    result += name.left(name.size() - 1) + kTarget;
    result += f_take_through(rest, kClose);
    // Drops the numbered link behind the word, so <a name=#3a>word</a><a href=samp1.htm#3a
    // target=dic>(3a)</a> becomes <a href=samp1.htm#3a target=dic>word</a>.
    f_take_through(rest, kClose);
  }
  return result + rest;
}

QString f_numbers_added(const QString& page) {
  QString rest = page;
  QString result;
  for (int round = 0; round < page.size(); ++round) {
    const int at = rest.indexOf(kHref);
    if (at < 0) break;
    result += rest.left(at) + kName;
    rest.remove(0, at + kHref.size());
    // The label ends at the first blank, the one before target=dic.
    const int blank = rest.indexOf(u' ');
    const QString name = blank < 0 ? rest : rest.left(blank);
    result += name + u'>';
    f_take_through(rest, QStringLiteral(">"));
    result += f_take_through(rest, kClose) + kHref + name + kTarget + u'(' + name + QStringLiteral(")</a>");
  }
  return result + rest;
}

void bNumDispClick(TfMain& f) {
  if (f.word_page_buffer.isEmpty()) return;
  // The caption "ON" means the numbers are shown now, so they are removed.
  if (f.bNumDisp->text() == QStringLiteral("ON")) {
    f.bNumDisp->setText(QStringLiteral("OFF"));
    f.word_page_buffer = f_numbers_removed(f.word_page_buffer);
  } else {
    f.bNumDisp->setText(QStringLiteral("ON"));
    f.word_page_buffer = f_numbers_added(f.word_page_buffer);
  }
  data::s_html_save(f.st, f.word_page_buffer, QStringLiteral("samp0.htm"));
  data::s_html_nav(f.st, QStringLiteral("sample.htm"), kMainBrowser);
}
