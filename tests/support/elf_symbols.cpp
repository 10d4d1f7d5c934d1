#include "elf_symbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {
namespace {

// A sanitizer build compares the types of indirect calls through type information of function
// types ("_ZTIFvvE" and their names "_ZTSFvvE"), which the compiler emits with default visibility.
bool sanitizerTypeInfo(const char* name) {
#if defined(TESSALINE_SANITIZED)
  return std::strncmp(name, "_ZTIF", 5) == 0 || std::strncmp(name, "_ZTSF", 5) == 0;
#else
  (void)name;
  return false;
#endif
}

struct Elf32 {
  using Ehdr = Elf32_Ehdr;
  using Shdr = Elf32_Shdr;
  using Sym = Elf32_Sym;
  using Dyn = Elf32_Dyn;
  static unsigned char bind(unsigned char info) { return ELF32_ST_BIND(info); }
};
struct Elf64 {
  using Ehdr = Elf64_Ehdr;
  using Shdr = Elf64_Shdr;
  using Sym = Elf64_Sym;
  using Dyn = Elf64_Dyn;
  static unsigned char bind(unsigned char info) { return ELF64_ST_BIND(info); }
};

template <class Elf> ElfLibrary read(const std::vector<char>& file) {
  auto at = [&](size_t offset, size_t size) {
    if (offset > file.size() || size > file.size() - offset)
      throw std::runtime_error("truncated ELF file");
    return file.data() + offset;
  };
  auto string = [&](const typename Elf::Shdr& table, size_t offset) {
    const char* begin = at(table.sh_offset, table.sh_size);
    if (offset >= table.sh_size || !std::memchr(begin + offset, 0, table.sh_size - offset))
      throw std::runtime_error("ELF string outside its table");
    return begin + offset;
  };
  typename Elf::Ehdr header;
  std::memcpy(&header, at(0, sizeof header), sizeof header);
  std::vector<typename Elf::Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i)
    std::memcpy(&sections[i], at(header.e_shoff + i * header.e_shentsize, sizeof sections[i]),
                sizeof sections[i]);

  ElfLibrary library;
  library.wide = sizeof(typename Elf::Ehdr) == sizeof(Elf64_Ehdr);
  library.machine = header.e_machine;
  library.flags = header.e_flags;
  for (const typename Elf::Shdr& section : sections) {
    if (section.sh_type == SHT_DYNSYM) {
      const typename Elf::Shdr& strings = sections.at(section.sh_link);
      for (size_t offset = 0; offset + sizeof(typename Elf::Sym) <= section.sh_size;
           offset += sizeof(typename Elf::Sym)) {
        typename Elf::Sym symbol;
        std::memcpy(&symbol, at(section.sh_offset + offset, sizeof symbol), sizeof symbol);
        unsigned char binding = Elf::bind(symbol.st_info);
        unsigned char visibility = symbol.st_other & 3;
        bool global = binding == STB_GLOBAL || binding == STB_WEAK;
        bool visible = visibility == STV_DEFAULT || visibility == STV_PROTECTED;
        if (symbol.st_shndx == SHN_UNDEF || !global || !visible || symbol.st_name == 0) continue;
        const char* name = string(strings, symbol.st_name);
        if (!sanitizerTypeInfo(name)) library.exports.insert(name);
      }
    } else if (section.sh_type == SHT_DYNAMIC) {
      const typename Elf::Shdr& strings = sections.at(section.sh_link);
      for (size_t offset = 0; offset + sizeof(typename Elf::Dyn) <= section.sh_size;
           offset += sizeof(typename Elf::Dyn)) {
        typename Elf::Dyn entry;
        std::memcpy(&entry, at(section.sh_offset + offset, sizeof entry), sizeof entry);
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_NEEDED) library.needed.push_back(string(strings, entry.d_un.d_val));
      }
    }
  }
  return library;
}

} // namespace

ElfLibrary readElf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0)
    throw std::runtime_error(path + " is not an ELF file");
  if (file[EI_DATA] != ELFDATA2LSB) throw std::runtime_error(path + " is not little-endian");
  return file[EI_CLASS] == ELFCLASS64 ? read<Elf64>(file) : read<Elf32>(file);
}

} // namespace testing_support
