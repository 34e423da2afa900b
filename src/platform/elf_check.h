// A look at a shared library's file before the dynamic loader maps it. The loader trusts the
// file's headers: a file cut short maps pages past its end, and touching them kills the process.
#pragma once

class QString;

namespace platform {

// Why the file at `path` cannot be loaded into this program, or an empty text when it can be
// tried: a 64-bit ELF shared object for this program's machine and byte order whose program
// header table, every segment's bytes and its section header table lie inside the file. Reads only the
// headers; whether the loader then accepts the library is its own check.
QString f_elf_fault(const QString& path);

}  // namespace platform
