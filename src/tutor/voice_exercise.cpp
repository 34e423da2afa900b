#include "tutor/voice_exercise.h"

#include <QPushButton>
#include <algorithm>
#include <optional>

#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/clock.h"
#include "platform/core/dialogs.h"
#include "platform/media.h"
#include "platform/widgets.h"
#include "tutor/item_pick.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"

namespace {

// The lookup keeps at most this many translations of an entry.
constexpr int kTranslationsMax = 100;

// The translations of the entry found last, as lbWordTrans lists them, without their readings.
QStringList f_translations(const TfMain& f) {
  QStringList translations;
  for (int i = 0; i < f.lbWordTrans->count() && i < kTranslationsMax; ++i) {
    QString text = f.lbWordTrans->item(i)->text().trimmed();
    const qsizetype bracket = text.indexOf(QLatin1Char('['));
    if (bracket >= 0) text = text.left(std::max<qsizetype>(bracket - 1, 0));
    translations << text;
  }
  return translations;
}

void s_search(TfMain& f, const QString& text) {
  f.eInput->setText(text);
  s_find(f);
}

struct Settings {
  int pause, repeat, interval, word_plays, word_interval, tr_repeat, tr_interval, tr_n;
  bool word_history, tr_history, tr_all, each_n, translations_first;
};

Settings f_settings(const TfMain& f) {
  return {f.ud_snd_pause->position(),     f.ud_snd_repeat->position(),    f.ud_snd_int->position(),
          f.ud_snd_wd_repeat->position(), f.ud_snd_wd_int->position(),    f.ud_snd_tr_repeat->position(),
          f.ud_snd_tr_int->position(),    f.ud_snd_tr_n->position(),      f.cb_snd_wd_hist->isChecked(),
          f.cb_snd_tr_hist->isChecked(),  f.rb_snd_tr_item1->isChecked(), f.rb_snd_tr_order1->isChecked(),
          f.rb_snd_order1->isChecked()};
}

void s_word_play(TfTutor& t, const Settings& s, const QString& word) {
  fMain->st.history_switch = s.word_history ? 1 : 0;
  for (int k = 0; k < s.word_plays; ++k) t_snd_play(t, word, s.word_interval);
}

// All*n: the whole run through the translations n times; Each*n: each translation n times in a row.
void s_translations_play(TfTutor& t, const Settings& s, const QStringList& voiced) {
  const qsizetype played = s.tr_all ? voiced.size() : std::min<qsizetype>(s.tr_n, voiced.size());
  fMain->st.history_switch = s.tr_history ? 1 : 0;
  if (s.each_n) {
    for (qsizetype i = 0; i < played; ++i)
      for (int r = 0; r < s.tr_repeat; ++r) t_snd_play(t, voiced[i], s.tr_interval);
  } else {
    for (int r = 0; r < s.tr_repeat; ++r)
      for (qsizetype i = 0; i < played; ++i) t_snd_play(t, voiced[i], s.tr_interval);
  }
  fMain->st.history_switch = 0;
}

}  // namespace

int i_now_sec() {
  const QTime now = platform::clock().now().time();
  return (now.hour() * 60 + now.minute()) * 60 + now.second();
}

// The clock waits the whole seconds while it lets events through, so a turn of the day needs no
// handling of its own here.
void s_wait_sec(int n) { platform::clock().wait_seconds(n); }

void t_snd_play(TfTutor&, const QString& text, int seconds) {
  TfMain& f = *fMain;
  s_search(f, text);
  if (!f.b_voice->isEnabled()) return;
  if (!f.MediaPlayer1->open(f.st.voice.file)) {
    platform::dialogs().message(f.MediaPlayer1->error());
    return;
  }
  f.MediaPlayer1->play();
  s_wait_sec(seconds);
}

int t_snd_item(TfTutor& t) {
  TfMain& f = *fMain;
  if (!f.b_voice->isEnabled()) return 0;
  const QString word = f.eInput->text();
  const QStringList translations = f_translations(f);
  QStringList voiced;
  for (const QString& translation : translations) {
    s_search(f, translation);
    if (f.b_voice->isEnabled()) voiced << translation;
  }
  if (voiced.isEmpty()) {
    f.st.history_switch = 1;
    s_search(f, translations.value(0));
    f.st.history_switch = 0;
    return 0;
  }
  const Settings s = f_settings(f);
  for (int rep = 0; rep < s.repeat; ++rep) {
    if (!s.translations_first) {
      s_word_play(t, s, word);
      s_wait_sec(s.pause);
      f.st.history_switch = 0;
    }
    s_translations_play(t, s, voiced);
    if (s.translations_first) {
      s_wait_sec(s.pause);
      s_word_play(t, s, word);
      f.st.history_switch = 0;
    }
    if (rep + 1 < s.repeat) s_wait_sec(s.interval);
  }
  return 1;
}

void t_snd_stop(TfTutor& t) {
  // Only a running exercise's caption ends in "STOP": cutting four characters off "START" would
  // leave an extra "S" on the button each time.
  const QString caption = t.b_snd_start->text();
  if (caption.endsWith(QLatin1String("STOP")))
    t.b_snd_start->setText(caption.left(caption.size() - 4) + QStringLiteral("START"));
  t.b_snd_set->setEnabled(true);
  t.Timer1->stop();
}

void TfTutor::b_snd_startClick() {
  const QString caption = b_snd_start->text();
  if (tick_running) {
    // The waits of a tick let this click through while the item still plays: it is held until the
    // tick ends. Clicked under "STOP", it means stop, even if the tick stops the exercise itself.
    stop_held = true;
    return;
  }
  if (!caption.endsWith(QLatin1String("START"))) {
    t_snd_stop(*this);
    return;
  }
  b_snd_start->setText(caption.left(caption.size() - 5) + QStringLiteral("STOP"));
  b_snd_set->setEnabled(false);
  Timer1->start();
}

void TfTutor::b_snd_setClick() {
  fMain->PageControl5->setCurrentWidget(fMain->ts_set1);
  fMain->PageControl2->setCurrentWidget(fMain->ts_set);
}

void TfTutor::Timer1Timer() {
  if (tick_running) return;
  tick_running = true;
  TfMain& f = *fMain;
  f.st.history_switch = 0;
  const bool list_order = f.rb_snd_random1->isChecked();
  bool ended = !list_order && t_item_pick(*this, std::nullopt) < 0;
  int played = 0;
  if (!ended) {
    const int index = t_item_show(*this);
    ended = index < 0;
    if (!ended) {
      played = t_snd_item(*this);
      if (list_order) {
        int next = index + 1;
        if (next >= f_active_list(*this)->count()) next = 0;
        ended = t_item_pick(*this, next) < 0;
      }
    }
  }
  f.st.history_switch = 1;
  if (ended || stop_held || (played == 1 && !f.cb_snd_continue->isChecked())) t_snd_stop(*this);
  stop_held = false;
  tick_running = false;
}
