/*
 * Builds the phrasebook tag list once. It starts with the two menu tags, then expands each kTopics
 * entry in order into its word-list and phrase-list tags. f_phrasebook_tags keeps the result in a
 * function-local static that is built on the first call.
 */
#include "data/phrasebook_tags.h"

namespace data {

namespace {

// These are bit flags: kBoth is kWords | kPhrases, so s_add_topic tests each bit on its own.
enum Lists { kWords = 1, kPhrases = 2, kBoth = 3 };

// A topic code, or a run of numbered sub-topics "<code>01t" to "<code>NNt" when `last` > 0.
struct TopicRun {
  const char* code;
  int last;
  Lists lists;
};

// The order here is the file order. When a topic has a plain entry followed by a run, as 08t then
// 08t with 10, its own tags come before those of 08t01t to 08t10t.
constexpr TopicRun kTopics[] = {
    {"01t01t", 0, kWords},   {"01t02t", 0, kWords},   {"01t03t", 0, kBoth},    {"02t", 0, kBoth},
    {"03t", 0, kBoth},       {"04t", 0, kBoth},       {"05t", 0, kBoth},       {"06t", 0, kBoth},
    {"07t", 0, kBoth},       {"08t", 0, kBoth},       {"08t", 10, kBoth},      {"09t", 0, kBoth},
    {"09t", 18, kBoth},      {"09t19t", 0, kPhrases}, {"09t20t", 0, kBoth},    {"10t", 0, kBoth},
    {"10t", 6, kBoth},       {"11t", 0, kBoth},       {"11t01t", 0, kBoth},    {"11t02t", 0, kPhrases},
    {"11t03t", 0, kPhrases}, {"11t04t", 0, kPhrases}, {"11t05t", 0, kPhrases}, {"11t06t", 0, kPhrases},
    {"11t07t", 0, kPhrases}, {"12t", 0, kBoth},       {"12t01t", 0, kWords},   {"12t02t", 0, kBoth},
    {"12t03t", 0, kBoth},    {"12t04t", 0, kPhrases}, {"12t05t", 0, kPhrases}, {"12t06t", 0, kPhrases},
    {"12t07t", 0, kPhrases}, {"13t", 0, kBoth},       {"13t01t", 0, kWords},   {"13t02t", 0, kWords},
    {"13t03t", 0, kBoth},    {"13t04t", 0, kPhrases}, {"13t05t", 0, kPhrases}, {"13t05t", 5, kWords},
    {"13t06t", 0, kPhrases}, {"14t", 0, kBoth},       {"14t01t", 0, kWords},   {"14t02t", 0, kWords},
    {"14t03t", 0, kWords},   {"14t04t", 0, kPhrases}, {"14t05t", 0, kPhrases}, {"14t05t", 5, kWords},
    {"14t06t", 0, kPhrases},
};

void s_add_topic(QStringList& tags, const QString& code, Lists lists) {
  const QString tag = QStringLiteral("lv_") + code;
  // Words come before phrases, and Russian (0) before Japanese (1) in each pair. For example, 02t
  // with kBoth gives lv_02t0000, lv_02t0001, lv_02t0010 and lv_02t0011.
  if (lists & kWords) tags << tag + QStringLiteral("0000") << tag + QStringLiteral("0001");
  if (lists & kPhrases) tags << tag + QStringLiteral("0010") << tag + QStringLiteral("0011");
}

QStringList f_build_tags() {
  QStringList tags = {QStringLiteral("lv_50"), QStringLiteral("lv_51")};
  for (const TopicRun& run : kTopics) {
    const QString code = QLatin1String(run.code);
    if (run.last == 0) {
      s_add_topic(tags, code, run.lists);
      continue;
    }
    for (int n = 1; n <= run.last; ++n)
      s_add_topic(tags, code + QStringLiteral("%1t").arg(n, 2, 10, QLatin1Char('0')), run.lists);
  }
  return tags;
}

}  // namespace

const QStringList& f_phrasebook_tags() {
  static const QStringList tags = f_build_tags();
  return tags;
}

}  // namespace data
