// The page-view module's file is looked at before the loader maps it: a module cut short is told
// like any other module that cannot be loaded, and the program goes on without pages.
#include "platform/page_module.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "platform/elf_check.h"

namespace {

const QString c_name = QStringLiteral(NELVO_PAGE_MODULE);

QByteArray f_built_module() {
  QFile f(QStringLiteral(NELVO_PAGE_MODULE_BUILD_DIR) + '/' + c_name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the module into `folder`, which is made.
void s_module_put(const QString& folder, const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile f(folder + '/' + c_name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// 0 when the module in `folder` is told as one that cannot be loaded, in the loader's one
// message; 1 when it loads; 2 for anything else.
int f_load_outcome(const QString& folder) {
  platform::s_page_module_folders_set({folder});
  const platform::PageModule& module = platform::f_page_module();
  if (module.make != nullptr && module.error.isEmpty()) return 1;
  const QString path = folder + '/' + c_name;
  const bool told =
      module.make == nullptr &&
      module.error.startsWith("The page module " + path + " could not be loaded: ") &&
      module.error.endsWith(".\nPages cannot be shown.") &&
      module.error_japanese.startsWith("ページモジュール" + path + "を読み込めませんでした。") &&
      module.error_japanese.endsWith("。\nページを表示できません。");
  return told ? 0 : 2;
}

// Loading a cut library can kill the process, so each load runs in a child of its own; the test
// shows how the child ended.
TEST(PageModuleDeathTest, AModuleCutShortIsToldAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QByteArray whole = f_built_module();
  ASSERT_GT(whole.size(), 8192);
  QTemporaryDir dir;
  const struct {
    const char* name;
    qsizetype length;
    int outcome;  // of f_load_outcome
  } cases[] = {
      {"a few bytes", 5, 0},
      {"the ELF header only", 64, 0},
      {"the first 4 KiB", 4096, 0},
      {"half", whole.size() / 2, 0},
      {"all but the last byte", whole.size() - 1, 0},
      {"whole", whole.size(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = dir.path() + '/' + QString::number(c.length);
    s_module_put(folder, whole.left(c.length));
    EXPECT_EXIT(_exit(f_load_outcome(folder)), testing::ExitedWithCode(c.outcome), "");
  }
}

QByteArray f_file(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sound library that lacks the entry is named as a module of another release only when it has
// the entry of another release, and as no page module otherwise, rather than with the loader's
// empty reason; in both interface languages.
TEST(PageModule, ALibraryWithoutTheEntryIsToldAsAnotherReleaseOnlyWithAnotherEntry) {
  const struct {
    const char* what;
    QString library;
    QString english;  // the reason, between "could not be loaded: " and "\nPages cannot be shown."
    QString japanese;  // the reason, between "を読み込めませんでした。" and "\nページを表示できません。"
  } cases[] = {
      {"another release's module", QStringLiteral(NELVO_FOREIGN_MODULE),
       "it has no entry nelvo_page_engine_make_1 but nelvo_page_engine_make_0, so it belongs to another "
       "release.",
       "エントリnelvo_page_engine_make_1がなくnelvo_page_engine_make_"
       "0があるため、別のリリースのページモジュールです。"},
      {"a library of something else", QStringLiteral(NELVO_PLAIN_LIBRARY),
       "it has no entry nelvo_page_engine_make_1, so it is not nelvo's page module.",
       "エントリnelvo_page_engine_make_1がないため、nelvoのページモジュールではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = f_file(c.library);
    ASSERT_FALSE(bytes.isEmpty());
    QTemporaryDir dir;
    s_module_put(dir.path(), bytes);
    platform::s_page_module_folders_set({dir.path()});
    const platform::PageModule module = platform::f_page_module();
    platform::s_page_module_folders_set({});
    const QString path = dir.path() + '/' + c_name;
    EXPECT_EQ(module.make, nullptr);
    EXPECT_EQ(module.error,
              "The page module " + path + " could not be loaded: " + c.english + "\nPages cannot be shown.");
    EXPECT_EQ(module.error_japanese, "ページモジュール" + path + "を読み込めませんでした。" + c.japanese +
                                         "\nページを表示できません。");
  }
}

// The look for another release's entry reads the file's own tables, which any file in the
// module's place may have damaged: whatever they say, nothing outside the file is read.
TEST(ElfSymbols, ReadOnlyInsideTheFile) {
  const QByteArray whole = f_file(QStringLiteral(NELVO_FOREIGN_MODULE));
  ASSERT_GT(whole.size(), 1024);
  Elf64_Ehdr header;
  std::memcpy(&header, whole.constData(), sizeof header);
  ASSERT_EQ(header.e_shentsize, sizeof(Elf64_Shdr));
  // The offset of the dynamic symbol table's section header, and of the string table's.
  qsizetype symbols_at = -1;
  qsizetype names_at = -1;
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    const qsizetype at = qsizetype(header.e_shoff + i * sizeof section);
    std::memcpy(&section, whole.constData() + at, sizeof section);
    if (section.sh_type != SHT_DYNSYM) continue;
    symbols_at = at;
    names_at = qsizetype(header.e_shoff + section.sh_link * sizeof section);
  }
  ASSERT_GE(symbols_at, 0);
  const auto section_set = [](QByteArray& b, qsizetype at, const std::function<void(Elf64_Shdr&)>& change) {
    Elf64_Shdr section;
    std::memcpy(&section, b.constData() + at, sizeof section);
    change(section);
    std::memcpy(b.data() + at, &section, sizeof section);
  };
  const auto header_set = [&](QByteArray& b, const std::function<void(Elf64_Ehdr&)>& change) {
    Elf64_Ehdr h = header;
    change(h);
    std::memcpy(b.data(), &h, sizeof h);
  };
  const struct {
    const char* name;
    std::function<void(QByteArray&)> damage;
    bool found;
  } cases[] = {
      {"intact", [](QByteArray&) {}, true},
      {"cut before its section headers", [&](QByteArray& b) { b.truncate(qsizetype(header.e_shoff) + 10); },
       false},
      {"section headers past the end",
       [&](QByteArray& b) { header_set(b, [&](Elf64_Ehdr& h) { h.e_shoff = b.size() - 8; }); }, false},
      {"no section headers", [&](QByteArray& b) { header_set(b, [](Elf64_Ehdr& h) { h.e_shnum = 0; }); },
       false},
      {"a symbol table without entries",
       [&](QByteArray& b) { section_set(b, symbols_at, [](Elf64_Shdr& s) { s.sh_size = 0; }); }, false},
      {"a huge section count",
       [&](QByteArray& b) { header_set(b, [](Elf64_Ehdr& h) { h.e_shnum = 0xFFFF; }); }, false},
      {"string table link out of range",
       [&](QByteArray& b) { section_set(b, symbols_at, [](Elf64_Shdr& s) { s.sh_link = 0xFFFF; }); }, false},
      {"symbols past the end",
       [&](QByteArray& b) {
         section_set(b, symbols_at, [&](Elf64_Shdr& s) { s.sh_offset = b.size() - sizeof(Elf64_Sym) + 1; });
       },
       false},
      {"symbols wrapping around",
       [&](QByteArray& b) { section_set(b, symbols_at, [](Elf64_Shdr& s) { s.sh_size = ~0ull - 7; }); },
       false},
      {"names past the end",
       [&](QByteArray& b) { section_set(b, names_at, [&](Elf64_Shdr& s) { s.sh_offset = b.size() - 4; }); },
       false},
      {"names cut before their last zero",
       [&](QByteArray& b) { section_set(b, names_at, [](Elf64_Shdr& s) { s.sh_size = 1; }); }, false},
      {"not an ELF file", [](QByteArray& b) { b.fill('x'); }, false},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = whole;
    c.damage(bytes);
    const QString path = dir.path() + '/' + QString::number(&c - cases);
    s_module_put(path, bytes);
    EXPECT_EQ(platform::f_elf_defined_symbol(path + '/' + c_name, "nelvo_page_engine_make_"),
              c.found ? QByteArray("nelvo_page_engine_make_0") : QByteArray());
  }
}

// Whatever is named in the module's place, only a regular file gives bytes: a FIFO must not block
// the look for good, nor a device be read without end. A hang kills the test by the alarm.
TEST(ElfSymbols, ReadsOnlyARegularFile) {
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.path() + "/link";
  ASSERT_TRUE(QFile::link(QStringLiteral(NELVO_FOREIGN_MODULE), link));
  const struct {
    const char* name;
    QString path;
    bool found;
  } cases[] = {
      {"a FIFO without a writer", fifo, false},
      {"a device without end", QStringLiteral("/dev/zero"), false},
      {"a folder", dir.path(), false},
      {"a missing file", dir.path() + "/missing", false},
      {"a symbolic link to a library", link, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::alarm(30);
    const QByteArray found = platform::f_elf_defined_symbol(c.path, "nelvo_page_engine_make_");
    ::alarm(0);
    EXPECT_EQ(found, c.found ? QByteArray("nelvo_page_engine_make_0") : QByteArray());
  }
}

// Headers that name bytes past the file's end, or a file that is no library of this machine, are
// refused by the look alone.
TEST(ElfCheck, RefusesHeadersThatDoNotFitTheFileOrTheMachine) {
  const QByteArray whole = f_built_module();
  ASSERT_GT(whole.size(), 8192);
  Elf64_Ehdr header;
  std::memcpy(&header, whole.constData(), sizeof header);
  const auto segment_offset = [&](int i) { return qsizetype(header.e_phoff + i * sizeof(Elf64_Phdr)); };
  QTemporaryDir dir;
  const struct {
    const char* name;
    std::function<void(QByteArray&, Elf64_Ehdr&)> damage;
    bool refused;
  } cases[] = {
      {"intact", [](QByteArray&, Elf64_Ehdr&) {}, false},
      {"no ELF magic", [](QByteArray&, Elf64_Ehdr& h) { h.e_ident[EI_MAG1] = 'X'; }, true},
      {"32-bit", [](QByteArray&, Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }, true},
      {"other byte order", [](QByteArray&, Elf64_Ehdr& h) { h.e_ident[EI_DATA] ^= 3; }, true},
      {"other machine",
       [](QByteArray&, Elf64_Ehdr& h) { h.e_machine = h.e_machine == EM_386 ? EM_ARM : EM_386; }, true},
      {"a program, not a library", [](QByteArray&, Elf64_Ehdr& h) { h.e_type = ET_EXEC; }, true},
      {"program header table past the end", [&](QByteArray& b, Elf64_Ehdr& h) { h.e_phoff = b.size() - 8; },
       true},
      {"program header table wrapping around", [](QByteArray&, Elf64_Ehdr& h) { h.e_phoff = ~0ull - 8; },
       true},
      {"program header entries of another size", [](QByteArray&, Elf64_Ehdr& h) { h.e_phentsize = 32; },
       true},
      {"section header table past the end", [&](QByteArray& b, Elf64_Ehdr& h) { h.e_shoff = b.size(); },
       true},
      {"a segment past the end",
       [&](QByteArray& b, Elf64_Ehdr&) {
         Elf64_Phdr p;
         std::memcpy(&p, b.constData() + segment_offset(0), sizeof p);
         p.p_offset = b.size() - p.p_filesz + 1;
         std::memcpy(b.data() + segment_offset(0), &p, sizeof p);
       },
       true},
      {"a segment wrapping around",
       [&](QByteArray& b, Elf64_Ehdr&) {
         Elf64_Phdr p;
         std::memcpy(&p, b.constData() + segment_offset(1), sizeof p);
         p.p_offset = ~0ull - 1;
         std::memcpy(b.data() + segment_offset(1), &p, sizeof p);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = whole;
    Elf64_Ehdr h = header;
    c.damage(bytes, h);
    std::memcpy(bytes.data(), &h, sizeof h);
    const QString folder = dir.path() + '/' + QString::number(&c - cases);
    s_module_put(folder, bytes);
    const platform::ElfFault fault = platform::f_elf_fault(folder + '/' + c_name);
    EXPECT_EQ(!fault.none(), c.refused) << fault.english.toStdString();
    EXPECT_EQ(fault.japanese.endsWith(QStringLiteral("。")), c.refused) << fault.japanese.toStdString();
  }
}

}  // namespace
