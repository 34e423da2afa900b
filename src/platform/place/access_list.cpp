#include "platform/place/access_list.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

namespace platform {

namespace {

using Kind = AccessEntry::Kind;

constexpr int kRead = 4;
constexpr int kWrite = 2;
constexpr int kReadWrite = kRead | kWrite;

struct KindTag {
  Kind kind;
  acl_tag_t tag;
};
constexpr KindTag kTags[] = {
    {Kind::Owner, ACL_USER_OBJ}, {Kind::User, ACL_USER}, {Kind::OwningGroup, ACL_GROUP_OBJ},
    {Kind::Group, ACL_GROUP},    {Kind::Mask, ACL_MASK}, {Kind::Other, ACL_OTHER},
};

bool f_named(Kind kind) { return kind == Kind::User || kind == Kind::Group; }

void s_sort(AccessList& list) {
  std::sort(list.begin(), list.end(), [](const AccessEntry& a, const AccessEntry& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
  });
}

AccessList f_mode_list(mode_t mode) {
  return {{Kind::Owner, -1, static_cast<int>((mode >> 6) & 7)},
          {Kind::OwningGroup, -1, static_cast<int>((mode >> 3) & 7)},
          {Kind::Other, -1, static_cast<int>(mode & 7)}};
}

// The entry of `kind` (and `id`, for a named one) in the list, if it has one.
std::optional<AccessEntry> f_entry(const AccessList& list, Kind kind, qint64 id = -1) {
  for (const AccessEntry& e : list)
    if (e.kind == kind && (!f_named(kind) || e.id == id)) return e;
  return std::nullopt;
}

// What an entry grants once the list's mask has narrowed it (named entries and the owning group).
int f_effective(const AccessList& list, const AccessEntry& e) {
  if (e.kind == Kind::Owner || e.kind == Kind::Other || e.kind == Kind::Mask) return e.permissions;
  const std::optional<AccessEntry> mask = f_entry(list, Kind::Mask);
  return mask ? e.permissions & mask->permissions : e.permissions;
}

int f_permissions_read(acl_entry_t entry) {
  acl_permset_t set = nullptr;
  if (acl_get_permset(entry, &set) != 0) return 0;
  return (acl_get_perm(set, ACL_READ) == 1 ? kRead : 0) | (acl_get_perm(set, ACL_WRITE) == 1 ? kWrite : 0) |
         (acl_get_perm(set, ACL_EXECUTE) == 1 ? 1 : 0);
}

// One entry into the list being built; whether it went in.
bool f_entry_add(acl_t* acl, const AccessEntry& e) {
  acl_entry_t entry = nullptr;
  acl_permset_t set = nullptr;
  const auto tag =
      std::find_if(std::begin(kTags), std::end(kTags), [&e](const KindTag& t) { return t.kind == e.kind; });
  if (acl_create_entry(acl, &entry) != 0 || acl_set_tag_type(entry, tag->tag) != 0) return false;
  if (e.kind == Kind::User) {
    const uid_t uid = static_cast<uid_t>(e.id);
    if (acl_set_qualifier(entry, &uid) != 0) return false;
  } else if (e.kind == Kind::Group) {
    const gid_t gid = static_cast<gid_t>(e.id);
    if (acl_set_qualifier(entry, &gid) != 0) return false;
  }
  if (acl_get_permset(entry, &set) != 0 || acl_clear_perms(set) != 0) return false;
  if ((e.permissions & kRead) != 0 && acl_add_perm(set, ACL_READ) != 0) return false;
  if ((e.permissions & kWrite) != 0 && acl_add_perm(set, ACL_WRITE) != 0) return false;
  if ((e.permissions & 1) != 0 && acl_add_perm(set, ACL_EXECUTE) != 0) return false;
  return acl_set_permset(entry, set) == 0;
}

}  // namespace

bool f_access_list_minimal(const AccessList& list) {
  return std::none_of(list.begin(), list.end(),
                      [](const AccessEntry& e) { return f_named(e.kind) || e.kind == Kind::Mask; });
}

mode_t f_list_mode(const AccessList& list) {
  mode_t mode = 0;
  for (const AccessEntry& e : list) {
    if (e.kind == Kind::Owner) mode |= static_cast<mode_t>(e.permissions) << 6;
    if (e.kind == Kind::OwningGroup) mode |= static_cast<mode_t>(f_effective(list, e)) << 3;
    if (e.kind == Kind::Other) mode |= static_cast<mode_t>(e.permissions);
  }
  return mode;
}

AccessList f_owning_group_narrowed(const AccessList& list) {
  const std::optional<AccessEntry> other = f_entry(list, Kind::Other);
  AccessList narrowed = list;
  for (AccessEntry& e : narrowed)
    if (e.kind == Kind::OwningGroup) e.permissions &= other ? other->permissions : 0;
  return narrowed;
}

mode_t f_list_bits(const AccessList& list) {
  const std::optional<AccessEntry> mask = f_entry(list, Kind::Mask);
  mode_t mode = f_list_mode(list) & ~static_cast<mode_t>(070);
  if (mask) return mode | static_cast<mode_t>(mask->permissions) << 3;
  const std::optional<AccessEntry> owning = f_entry(list, Kind::OwningGroup);
  return mode | static_cast<mode_t>(owning ? owning->permissions : 0) << 3;
}

AccessList f_access_kept(const AccessList& old, const struct stat& was, const struct stat& now) {
  if (now.st_uid == was.st_uid && now.st_gid == was.st_gid) return old;
  std::map<qint64, int> users;
  std::map<qint64, int> groups;
  int owner = 0;
  int other = 0;
  for (const AccessEntry& e : old) {
    // Each entry as the old mask let it: the new mask narrows none of them.
    const int given = f_effective(old, e);
    switch (e.kind) {
      case Kind::Owner:
        owner = given;
        users[was.st_uid] = given;
        break;
      case Kind::User:
        // The kernel never asks the owner's own named entry.
        if (e.id != static_cast<qint64>(was.st_uid)) users[e.id] = given;
        break;
      case Kind::OwningGroup:
        groups[was.st_gid] |= given;
        break;
      case Kind::Group:
        // One group with both entries was let in by either; a list holds one of them now.
        groups[e.id] |= given;
        break;
      case Kind::Mask:
        break;
      case Kind::Other:
        other = given;
        break;
    }
  }
  // The new owner goes by the owner's entry; the new group by its own entry where the old list
  // named it, else it was let in as the others were.
  users.erase(now.st_uid);
  const auto named = groups.find(now.st_gid);
  const int owning = named != groups.end() ? named->second : other;
  if (named != groups.end()) groups.erase(named);
  AccessList list{{Kind::Owner, -1, owner}, {Kind::OwningGroup, -1, owning}, {Kind::Other, -1, other}};
  const auto as_others = [other](const auto& entry) { return entry.second == other; };
  // Where every entry but the owner's grants what the others' does, three entries grant alike.
  if (owning == other && std::all_of(users.begin(), users.end(), as_others) &&
      std::all_of(groups.begin(), groups.end(), as_others))
    return list;
  int mask = owning;
  for (const auto& [id, permissions] : users) {
    list.push_back({Kind::User, id, permissions});
    mask |= permissions;
  }
  for (const auto& [id, permissions] : groups) {
    // A group let nothing where the others are let nothing either: its entry says nothing.
    if (permissions == 0 && other == 0) continue;
    list.push_back({Kind::Group, id, permissions});
    mask |= permissions;
  }
  if (list.size() > 3) list.push_back({Kind::Mask, -1, mask});
  s_sort(list);
  return list;
}

AccessList f_access_list(int fd, const struct stat& st) {
  AccessList list;
  return f_access_list_read(fd, st, list) == 0 ? list : f_mode_list(st.st_mode);
}

int f_access_list_read(int fd, const struct stat& st, AccessList& list) {
  list.clear();
  acl_t acl = acl_get_fd(fd);
  if (acl == nullptr) {
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    list = f_mode_list(st.st_mode);
    return 0;
  }
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (acl_get_tag_type(entry, &tag) != 0) continue;
    const auto known =
        std::find_if(std::begin(kTags), std::end(kTags), [tag](const KindTag& t) { return t.tag == tag; });
    if (known == std::end(kTags)) continue;
    AccessEntry e{known->kind, -1, f_permissions_read(entry)};
    if (f_named(e.kind)) {
      void* qualifier = acl_get_qualifier(entry);
      if (qualifier == nullptr) continue;
      e.id = e.kind == Kind::User ? static_cast<qint64>(*static_cast<uid_t*>(qualifier))
                                  : static_cast<qint64>(*static_cast<gid_t*>(qualifier));
      acl_free(qualifier);
    }
    list.push_back(e);
  }
  acl_free(acl);
  // A list without the three entries every list has is none the kernel would apply.
  if (!f_entry(list, Kind::Owner) || !f_entry(list, Kind::OwningGroup) || !f_entry(list, Kind::Other))
    list = f_mode_list(st.st_mode);
  s_sort(list);
  return 0;
}

bool f_access_grants(const AccessList& list, const struct stat& st, qint64 uid, qint64 gid,
                     const QList<qint64>& groups, int wanted) {
  const auto grants = [wanted](int permissions) { return (permissions & wanted) == wanted; };
  if (uid == static_cast<qint64>(st.st_uid))
    if (const auto owner = f_entry(list, Kind::Owner)) return grants(owner->permissions);
  if (const auto user = f_entry(list, Kind::User, uid)) return grants(f_effective(list, *user));
  // Any group entry that matches and grants it lets it; one that matches and none grants refuses.
  const auto member = [&](qint64 g) { return gid == g || groups.contains(g); };
  bool matched = false;
  for (const AccessEntry& e : list) {
    const bool match = (e.kind == Kind::OwningGroup && member(static_cast<qint64>(st.st_gid))) ||
                       (e.kind == Kind::Group && member(e.id));
    if (!match) continue;
    if (grants(f_effective(list, e))) return true;
    matched = true;
  }
  if (matched) return false;
  const auto other = f_entry(list, Kind::Other);
  return other && grants(other->permissions);
}

AccessList f_lock_grants(const AccessList& folder_list, const struct stat& folder, const struct stat& file) {
  const auto given = [&folder_list](const AccessEntry& e) {
    return (f_effective(folder_list, e) & kWrite) != 0 ? kReadWrite : 0;
  };
  const qint64 file_user = file.st_uid;
  const qint64 file_group = file.st_gid;
  std::map<qint64, int> users;
  std::map<qint64, int> groups;
  std::optional<int> owning;
  int other = 0;
  for (const AccessEntry& e : folder_list) {
    switch (e.kind) {
      case Kind::Owner:
        if (static_cast<qint64>(folder.st_uid) != file_user) users[folder.st_uid] = given(e);
        break;
      case Kind::User:
        // The folder's owner goes by its owner entry, the file's by the file's.
        if (e.id != file_user && e.id != static_cast<qint64>(folder.st_uid)) users[e.id] = given(e);
        break;
      case Kind::OwningGroup:
      case Kind::Group: {
        const qint64 group = e.kind == Kind::OwningGroup ? static_cast<qint64>(folder.st_gid) : e.id;
        // Two entries for one group (its owning entry and a named one) let it as either does.
        if (group == file_group)
          owning = owning.value_or(0) | given(e);
        else
          groups[group] |= given(e);
        break;
      }
      case Kind::Other:
        other = given(e);
        break;
      case Kind::Mask:
        break;
    }
  }
  AccessList list{{Kind::Owner, -1, kReadWrite}};
  // Members of the file's group whom the folder names in no group entry go by its others' entry.
  const int owning_given = owning.value_or(other);
  list.push_back({Kind::OwningGroup, -1, owning_given});
  list.push_back({Kind::Other, -1, other});
  int mask = owning_given;
  for (const auto& [id, permissions] : users) {
    list.push_back({Kind::User, id, permissions});
    mask |= permissions;
  }
  for (const auto& [id, permissions] : groups) {
    list.push_back({Kind::Group, id, permissions});
    mask |= permissions;
  }
  if (!users.empty() || !groups.empty()) list.push_back({Kind::Mask, -1, mask});
  s_sort(list);
  return list;
}

bool f_grants_beyond(const AccessList& have, const AccessList& wanted) {
  for (const AccessEntry& e : have) {
    if (e.kind == Kind::Owner || e.kind == Kind::Mask || (f_effective(have, e) & kReadWrite) == 0) continue;
    const std::optional<AccessEntry> meant = f_entry(wanted, e.kind, e.id);
    if (!meant || (f_effective(wanted, *meant) & kWrite) == 0) return true;
  }
  // A user the wanted list keeps out by name, though a group or the others would let it in.
  const bool any_other_lets = std::any_of(have.begin(), have.end(), [&have](const AccessEntry& e) {
    return (e.kind == Kind::OwningGroup || e.kind == Kind::Group || e.kind == Kind::Other) &&
           (f_effective(have, e) & kReadWrite) != 0;
  });
  for (const AccessEntry& e : wanted)
    if (e.kind == Kind::User && (f_effective(wanted, e) & kWrite) == 0 && !f_entry(have, Kind::User, e.id) &&
        any_other_lets)
      return true;
  return false;
}

int f_access_list_give(int fd, const AccessList& have, const AccessList& wanted) {
  if (f_access_list_minimal(have) && f_access_list_minimal(wanted))
    return ::fchmod(fd, f_list_mode(wanted)) == 0 ? 0 : errno;
  acl_t acl = acl_init(static_cast<int>(wanted.size()));
  if (acl == nullptr) return errno;
  bool built = true;
  for (const AccessEntry& e : wanted) built = built && f_entry_add(&acl, e);
  int error = built ? 0 : (errno != 0 ? errno : EINVAL);
  if (error == 0 && acl_set_fd(fd, acl) != 0) error = errno;
  acl_free(acl);
  return error;
}

int f_lock_grants_give(int fd, const struct stat& file, int folder_fd, const struct stat& folder) {
  const AccessList wanted = f_lock_grants(f_access_list(folder_fd, folder), folder, file);
  const int error = f_access_list_give(fd, f_access_list(fd, file), wanted);
  // A file system that keeps no lists: the mode that grants no more.
  if (error == EOPNOTSUPP) return ::fchmod(fd, f_list_mode(wanted)) == 0 ? 0 : errno;
  return error;
}

}  // namespace platform
