/*
 * Reads /proc/self/mountinfo whole, splits it into lines, and keeps each line's first five
 * blank-separated fields: id, parent, device, root and mount point, with octal escapes undone in
 * the last two. A line with fewer than five fields, or an id or parent that is not a number,
 * empties the table and sets EINVAL. Callers therefore get either every line or none.
 */
#include "platform/core/mount_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace platform {

namespace {

// Blanks, tabs, new lines and backslashes in a path stand as "\ooo".
std::string f_unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
    // Needs all three digits inside the field. For example, "a\040b" becomes "a b", since 040
    // octal is 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// A decimal number of the table; false when the field is not one.
bool f_number(std::string_view field, unsigned long long& number) {
  number = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  // The loop accepts an empty field, so this check is what rejects it.
  return !field.empty();
}

// The table's text; the system's error when it cannot be read.
int f_text_read(std::string& text) {
  const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read broken by a signal is retried. Any other error closes the file and returns the errno
    // saved before the close.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return ::close(fd) != 0 ? errno : 0;
}

}  // namespace

const MountLine* MountTable::f_line(unsigned long long id) const {
  const auto line = std::find_if(lines.begin(), lines.end(), [&](const MountLine& m) { return m.id == id; });
  return line == lines.end() ? nullptr : &*line;
}

MountTable f_mount_table_read() {
  MountTable table;
  std::string text;
  if ((table.error = f_text_read(text)) != 0) return table;
  std::string_view rest(text);
  while (!rest.empty()) {
    // On a last line with no newline, find gives npos, and min clamps it to the rest's size, so
    // the whole rest is taken.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // "id parent major:minor root point options ..."
    std::string_view fields[5];
    int count = 0;
    while (count < 5 && !line.empty()) {
      const std::size_t blank = std::min(line.find(' '), line.size());
      fields[count++] = line.substr(0, blank);
      line.remove_prefix(std::min(blank + 1, line.size()));
    }
    MountLine mount;
    if (count < 5 || !f_number(fields[0], mount.id) || !f_number(fields[1], mount.parent)) {
      table.lines.clear();
      table.error = EINVAL;
      return table;
    }
    mount.device = std::string(fields[2]);
    mount.root = f_unescaped(fields[3]);
    mount.point = f_unescaped(fields[4]);
    table.lines.push_back(std::move(mount));
  }
  return table;
}

bool f_at_or_below(const std::string& path, const std::string& folder) {
  // Every absolute path lies below the root. Otherwise the match must end at the path's end or at
  // a "/", so "/ab" is not below "/a".
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace platform
