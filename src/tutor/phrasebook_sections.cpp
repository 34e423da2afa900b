#include "tutor/phrasebook_sections.h"

#include <QHash>
#include <QList>
#include <QSet>

#include "data/phrasebook_tags.h"

namespace {

const QString kTagStart = QStringLiteral("lv_");

// Each tag with its entry in the table, and the lengths the tags come in. No tag begins another,
// so at most one of them starts at any position.
struct TagIndex {
  QHash<QString, qsizetype> entries;
  QList<qsizetype> lengths;
};

const TagIndex& f_tag_index() {
  static const TagIndex index = [] {
    TagIndex built;
    const QStringList& tags = data::f_phrasebook_tags();
    for (qsizetype k = 0; k < tags.size(); ++k) {
      built.entries.insert(tags[k], k);
      if (!built.lengths.contains(tags[k].size())) built.lengths.append(tags[k].size());
    }
    return built;
  }();
  return index;
}

// The entry of the tag that starts at `at`, or -1.
qsizetype f_tag_at(const QString& text, qsizetype at) {
  const TagIndex& index = f_tag_index();
  for (const qsizetype length : index.lengths) {
    const auto it = index.entries.constFind(text.mid(at, length));
    if (it != index.entries.cend()) return it.value();
  }
  return -1;
}

}  // namespace

std::optional<TalkSection> f_talk_section(const QString& text, qsizetype k) {
  const qsizetype count = data::f_phrasebook_tags().size();
  if (k < 0 || k >= count) return std::nullopt;
  QSet<qsizetype> seen;
  qsizetype start = -1;
  for (qsizetype at = text.indexOf(kTagStart); at >= 0; at = text.indexOf(kTagStart, at + 1)) {
    const qsizetype entry = f_tag_at(text, at);
    if (entry < 0 || seen.contains(entry)) continue;
    seen.insert(entry);
    if (start >= 0) {
      if (entry != k + 1) return std::nullopt;
      return TalkSection{start, at - start};
    }
    if (entry == k) start = at + data::f_phrasebook_tags()[k].size();
  }
  if (start < 0 || k + 1 < count) return std::nullopt;
  return TalkSection{start, text.size() - start};
}
