/*
 * Builds the tables of standard and user file paths, opens each standard file into its slot, and
 * switches a slot between its standard file and its user twin by path through s_fp_chg. Opening
 * d53_0 through f_slot_open also refills m.sub_table from that file's directory. Resetting
 * recreates user files empty: s_file_reset recreates a group only when its id index and membership
 * files hold no record, and s_file_reset0 writes a slotted twin through its slot and then hands
 * the slot back to its standard file.
 */
#include "data/file_slots.h"

#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <vector>

#include "data/be_io.h"
#include "data/record_kinds.h"
#include "platform/core/dialogs.h"

namespace data {

namespace {

void s_open_failed(const QString& operation, const QString& path) {
  platform::dialogs().message(operation + QStringLiteral("File ") + path +
                              QStringLiteral(" cannot be opened."));
}

// A reset group: its id index and its files in reset order with their count widths.
struct ResetGroup {
  // The group's id index; s_file_reset reads its count to decide whether the group is empty.
  UserFile index;
  // Width 0 marks a text heap, recreated with length 0; width 4 writes a zero count.
  std::vector<std::pair<UserFile, int>> files;
};

// Built on the first call and shared by every later one; the order within a group is the order
// files are recreated.
const std::vector<ResetGroup>& f_reset_groups() {
  static const std::vector<ResetGroup> groups = {
      {du03_1, {{du03_0, 4}, {du03_1, 4}, {du03_2, 4}}},
      {du04_1, {{du04_0, 0}, {du04_8, 4}, {du04_1, 4}, {du04_9, 4}}},
      {du1_1, {{du1_0, 4}, {du1_8, 4}, {du1_1, 4}, {du1_9, 4}, {du1_2, 4}}},
      {du1b_1, {{du1b_0, 4}, {du1b_8, 4}, {du1b_1, 4}, {du1b_9, 4}}},
      {du1c_1, {{du1c_0, 4}, {du1c_8, 4}, {du1c_1, 4}, {du1c_9, 4}, {du1c_2, 4}, {du1c_3, 4}}},
      {du61_1, {{du61_0, 4}, {du61_8, 4}, {du61_1, 4}, {du61_9, 4}, {du61_2, 4}, {du61_3, 4}}},
      {du681_1, {{du681_0, 0}, {du681_8, 4}, {du681_1, 4}, {du681_9, 4}, {du681_2, 4}}},
      {du682_1, {{du682_0, 0}, {du682_8, 4}, {du682_1, 4}, {du682_9, 4}, {du682_2, 4}}},
      {du8_1, {{du8_0, 0}, {du8_8, 4}, {du8_1, 4}, {du8_9, 4}, {du8_2, 4}}},
  };
  return groups;
}

// All user files in reset order: group by group, within a group _0, _8, _1, _9, _2, _3.
std::vector<std::pair<UserFile, int>> f_reset_all_order() {
  // du03_8 and du03_9 are slipped in right after du03_0 and du03_1, so the translation group also
  // follows _0, _8, _1, _9, _2, and each of the 45 user files appears exactly once.
  std::vector<std::pair<UserFile, int>> order;
  for (const ResetGroup& g : f_reset_groups()) {
    for (const auto& f : g.files) {
      order.push_back(f);
      // The translation group's reference indexes are not part of its own reset.
      if (f.first == du03_0) {
        order.push_back({du03_8, 4});
      } else if (f.first == du03_1) {
        order.push_back({du03_9, 4});
      }
    }
  }
  return order;
}

// A folder opens as a file but reads nothing, and a file with a count is never empty: both are
// as good as missing.
bool f_can_be_slot_file(const QString& path, int slot) {
  const QFileInfo info(path);
  return info.isFile() && (info.size() > 0 || f_standard_file_is_heap(slot));
}

}  // namespace

void s_file_paths_build(MainState& m) {
  const QString folder = m.data_folder();
  // Standard paths are indexed by slot and user paths by UserFile, so an entry of kSlotTwin
  // indexes user_file_path directly.
  for (int i = 0; i < kSlotCount; ++i) m.file_path[i] = folder + f_file_name(kStandardFiles[i]);
  for (int i = 0; i < kUserFileCount; ++i) m.user_file_path[i] = folder + f_file_name(kUserFiles[i]);
}

bool f_slot_open(MainState& m, int slot) {
  // Closing first means a failed open leaves the slot empty, not holding its old file.
  m.slot[slot].close();
  if (!f_can_be_slot_file(m.file_path[slot], slot) || !m.slot[slot].open_mapped(m.file_path[slot]))
    return false;
  // Read straight after opening, while the slot still stands at byte 0 as s_sub_table_read needs.
  if (slot == d53_0) s_sub_table_read(m);
  return true;
}

void s_slots_open(MainState& m) {
  QStringList failed;
  for (int i = 0; i < kSlotCount; ++i) {
    // Never-opened slots are skipped and are not counted as failures.
    if (!f_slot_never_opened(i) && !f_slot_open(m, i)) failed << m.file_path[i];
  }
  // A single failure is named by its full path; several are named by file name after the folder,
  // which is given once.
  if (failed.size() == 1) {
    s_open_failed(QString(), failed.front());
  } else if (!failed.isEmpty()) {
    QStringList names;
    for (const QString& path : failed) names << QFileInfo(path).fileName();
    platform::dialogs().message(QStringLiteral("Files in ") + m.data_folder() +
                                QStringLiteral(" cannot be opened: ") + names.join(QStringLiteral(", ")) +
                                QLatin1Char('.'));
  }
}

void s_sub_table_read(MainState& m) {
  platform::BinaryFile& f = m.slot[d53_0];
  // Zeroed first, so every early return leaves all offsets 0.
  m.sub_table.fill(0);
  const std::int64_t size = f.size();
  const int count = f_be_read(4, f);
  // The record span is computed in 64 bits, so a large count cannot overflow before it is compared
  // with the file size.
  if (f.failed() || count < 0 ||
      4 + static_cast<std::int64_t>(count) * TPrefixRec::width + TSectionDir::size > size) {
    // The failure is cleared so that later reads through the slot are not blocked by this one.
    f.clear_failure();
    return;
  }
  // Filled locally and copied only after every read succeeded, so a short directory never leaves a
  // mix of new and zero offsets.
  SubTableOffsets offsets{};
  f.skip(static_cast<std::int64_t>(count) * TPrefixRec::width);
  int member = 0;
  // The directory is three runs of offsets separated by gaps; `member` numbers them continuously
  // across the runs.
  for (int run : {TSectionDir::first_run, TSectionDir::second_run, TSectionDir::third_run}) {
    if (member > 0) f.skip(TSectionDir::gap);
    for (int k = 0; k < run; ++k) offsets[member++] = f_be_read(4, f);
  }
  if (f.failed()) {
    f.clear_failure();
    return;
  }
  m.sub_table = offsets;
}

void s_slots_close(MainState& m) {
  for (platform::BinaryFile& f : m.slot) f.close();
}

int f_slot_of_path(const MainState& m, const QString& path) {
  for (int i = 0; i < kSlotCount; ++i) {
    // Standard paths match only slots that have a twin, so d53_0 and the other twinless files give
    // -1.
    if (kSlotTwin[i] != kNoTwin && m.file_path[i] == path) return i;
  }
  for (int i = 0; i < kSlotCount; ++i) {
    // du1c_2 is excluded here, so its user path gives -1 even though it is a slot's twin.
    if (kSlotTwin[i] != kNoTwin && kSlotTwin[i] != du1c_2 && m.user_file_path[kSlotTwin[i]] == path) return i;
  }
  return -1;
}

void s_fp_chg(MainState& m, const QString& path) {
  const int slot = f_slot_of_path(m, path);
  if (slot < 0) return;
  // Which side the path is on decides the open mode below.
  const bool standard = m.file_path[slot] == path;
  m.slot[slot].close();
  // Only the standard files, replaced by rename and never in place, are read through a map.
  const bool opened = standard ? m.slot[slot].open_mapped(path) : m.slot[slot].open(path, "rb+");
  if (!opened) s_open_failed(QStringLiteral("s_fp_chg: "), path);
}

void s_file_reset0(MainState& m, const QString& path, int count_width) {
  static const char zeros[4] = {0, 0, 0, 0};
  // Any nonzero width writes four zero bytes; 0 leaves the file at length 0.
  const int width = count_width == 0 ? 0 : 4;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (kSlotTwin[slot] == kNoTwin || m.user_file_path[kSlotTwin[slot]] != path) continue;
    // Opening "wb" truncates the file, and from then on the slot holds the user file.
    if (!m.slot[slot].open(path, "wb")) {
      s_open_failed(QStringLiteral("s_file_reset0: "), path);
    } else if (width > 0) {
      m.slot[slot].write(zeros, width);
    }
    // Runs even after a failed open, so the slot is always handed back to its standard file.
    s_fp_chg(m, m.file_path[slot]);
    return;
  }
  // User files with no slot, such as the _8 and _9 files, are written through a temporary handle.
  platform::BinaryFile f;
  if (!f.open(path, "wb")) {
    s_open_failed(QStringLiteral("s_file_reset0: "), path);
    return;
  }
  if (width > 0) f.write(zeros, width);
  f.close();
}

void s_file_reset(MainState& m, const QString& index_path) {
  for (const ResetGroup& g : f_reset_groups()) {
    // A path that is no group's id index resets nothing.
    if (m.user_file_path[g.index] != index_path) continue;
    platform::BinaryFile f;
    if (!f.open(index_path, "rb")) {
      s_open_failed(QStringLiteral("s_file_reset: "), index_path);
      return;
    }
    const int count = f_be_read(4, f);
    const bool unreadable = f.failed();
    f.close();
    // A count that cannot be read is no proof of emptiness: keep the group.
    if (unreadable || count != 0) return;
    // Standard entries have memberships in a group without id index entries: keep those too.
    for (const auto& [file, width] : g.files) {
      // Only the membership files (_8) are checked; one that cannot be opened is passed over
      // rather than counted as nonempty.
      if (!kUserFiles[file].ends_with("_8") || !f.open(m.user_file_path[file], "rb")) continue;
      const int members = f_be_read(4, f);
      if (f.failed() || members != 0) return;
    }
    // Every file of the group is recreated, in group order.
    for (const auto& [file, width] : g.files) s_file_reset0(m, m.user_file_path[file], width);
    return;
  }
}

std::vector<std::pair<UserFile, int>> f_reset_group(UserFile index) {
  // A linear search over the nine groups; the caller receives its own copy of the list.
  for (const ResetGroup& g : f_reset_groups())
    if (g.index == index) return g.files;
  return {};
}

void s_file_reset_all(MainState& m) {
  // Unlike s_file_reset, no counts are checked: every user file is recreated.
  for (const auto& [file, width] : f_reset_all_order()) s_file_reset0(m, m.user_file_path[file], width);
}

}  // namespace data
