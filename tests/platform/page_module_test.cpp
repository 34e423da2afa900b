// The page-view module's file is looked at before the loader maps it: a module cut short is told
// like any other module that cannot be loaded, and the program goes on without pages.
#include "platform/page_module.h"

#include <elf.h>
#include <gtest/gtest.h>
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
  const bool told =
      module.make == nullptr &&
      module.error.startsWith("The page module " + folder + '/' + c_name + " could not be loaded: ") &&
      module.error.endsWith("\nPages cannot be shown.");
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

// A sound library that lacks the entry, as a module of another release does, is named as such
// rather than with the loader's empty reason.
TEST(PageModule, ALibraryWithoutTheEntryIsToldAsAnotherRelease) {
  QFile foreign(QStringLiteral(NELVO_FOREIGN_MODULE));
  ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
  QTemporaryDir dir;
  s_module_put(dir.path(), foreign.readAll());
  platform::s_page_module_folders_set({dir.path()});
  const platform::PageModule module = platform::f_page_module();
  platform::s_page_module_folders_set({});
  EXPECT_EQ(module.make, nullptr);
  EXPECT_EQ(
      module.error.toStdString(),
      ("The page module " + dir.path() + '/' + c_name +
       " could not be loaded: it has no entry nelvo_page_engine_make_1, so it belongs to another release\n"
       "Pages cannot be shown.")
          .toStdString());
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
    const QString fault = platform::f_elf_fault(folder + '/' + c_name);
    EXPECT_EQ(!fault.isEmpty(), c.refused) << fault.toStdString();
  }
}

}  // namespace
