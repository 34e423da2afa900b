// The tutor's word-list files (the level lists and the user word lists): one item a line, CR LF
// after every line when written. Without a byte-order mark the text is in the system code page;
// a file that begins with a UTF-8 or UTF-16 mark is read in that encoding, and a list read from
// it is written back the same way, mark included. A file without a mark whose bytes are valid
// UTF-8 beyond ASCII was saved as UTF-8 by some other editor (read in the code page, Russian
// words in UTF-8 mostly come out as half-width kana and kanji without any decoding error): it is
// read, and written back, as UTF-8 without a mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

enum class ListEncoding { CodePage, Utf8, Utf16Le, Utf16Be, Utf8NoMark };

struct ListFile {
  QStringList items;
  ListEncoding encoding = ListEncoding::CodePage;
};

// nullopt when the file cannot be opened or read. CR LF, CR or LF end a line; a line end after
// the last line adds no item.
std::optional<ListFile> f_list_read(const QString& path);

// The bytes of the list as a file. A code-page list holding a character the code page lacks is
// UTF-8 with its mark instead, so that no character is lost to a "?".
QByteArray f_list_bytes(const QStringList& items, ListEncoding encoding);

// f_list_bytes, through a temporary file that replaces `path` only when all was written; false on
// failure.
bool s_list_write(const QString& path, const QStringList& items, ListEncoding encoding);
