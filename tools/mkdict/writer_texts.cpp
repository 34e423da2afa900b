/*
 * Maps each public writer to the text family of a fixed name and runs the shared text-family
 * writer. The user twins are written only where the source has a section for them.
 */
#include "mkdict/text_families.h"
#include "mkdict/writers.h"

namespace mkdict {

namespace {

bool write_family(const Source& source, OutputFolder& out, const char* name) {
  // The result of f_text_family is dereferenced without a check, so each name passed here must be
  // a known family.
  return s_write_text_family(source, out, *f_text_family(QLatin1String(name)));
}

}  // namespace

bool s_write_d8(const Source& source, OutputFolder& out) { return write_family(source, out, "d8"); }
bool s_write_d682(const Source& source, OutputFolder& out) { return write_family(source, out, "d682"); }
bool s_write_d681(const Source& source, OutputFolder& out) { return write_family(source, out, "d681"); }
bool s_write_d7_endings(const Source& source, OutputFolder& out) { return write_family(source, out, "d7"); }
bool s_write_d05(const Source& source, OutputFolder& out) { return write_family(source, out, "d05"); }
bool s_write_d04(const Source& source, OutputFolder& out) { return write_family(source, out, "d04"); }

bool s_write_user_texts(const Source& source, OutputFolder& out) {
  // The twins are taken in this order, and the first failure stops the loop, so later twins are
  // not written.
  for (const char* name : {"du8", "du682", "du681", "du04"}) {
    // A twin the source says nothing about keeps its reset state.
    if (source.texts.count(QLatin1String(name)) == 0) continue;
    // A twin present in the source is rewritten fully, even if its section is empty.
    if (!write_family(source, out, name)) return false;
  }
  return true;
}

}  // namespace mkdict
