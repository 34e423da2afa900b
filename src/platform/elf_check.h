// A look at a shared library's file before the dynamic loader maps it. The loader trusts the
// file's headers: a file cut short maps pages past its end, and touching them kills the process.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Why a file cannot be loaded, in each interface language; both empty when it can be tried.
struct ElfFault {
  QString english;   // a clause without a full stop
  QString japanese;  // a sentence with its full stop
  bool none() const { return english.isEmpty(); }
};

// Why the file at `path` cannot be loaded into this program, or no fault when it can be tried: a
// 64-bit ELF shared object for this program's machine and byte order whose program header table,
// every segment's bytes and its section header table lie inside the file. Reads only the
// headers; whether the loader then accepts the library is its own check.
ElfFault f_elf_fault(const QString& path);

// The first symbol that the dynamic symbol table of the library at `path` defines and whose name
// begins with `prefix`; empty when there is none or the table cannot be read. Nothing but a
// regular file gives bytes (a FIFO or a device is opened without blocking and has no size to
// read), and everything read is checked against the file's size, so any path can be given.
QByteArray f_elf_defined_symbol(const QString& path, const QByteArray& prefix);

}  // namespace platform
