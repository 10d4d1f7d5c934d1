/*
 * Reads the section headers of a little-endian ELF file, walks its dynamic symbol table and
 * dynamic section, and collects exports, imports, needed libraries, class, machine and flags.
 * readElf checks the magic and byte order and picks the 32- or 64-bit layouts. read is a template
 * over Elf32 and Elf64, which supply the struct types and the binding macro. Every offset taken
 * from the file goes through FileBytes, so one pointing outside the file throws instead of being
 * read.
 */
#include "elf_symbols.h"

#include <elf.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "file_bytes.h"

namespace testing_support {
namespace {

// A sanitizer build compares the types of indirect calls through type information of function
// types ("_ZTIFvvE" and their names "_ZTSFvvE"), which the compiler emits with default visibility.
bool sanitizerTypeInfo(const char* name) {
#if defined(TESSALINE_SANITIZED)
  // Names starting with these prefixes are left out of the exports in a sanitized build only.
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

template <class Elf> ElfLibrary read(const FileBytes& file) {
  // Checks first that the whole string table lies in the file, then reads the NUL-terminated name
  // at `offset`, stopping at the table's end.
  auto string = [&](const typename Elf::Shdr& table, size_t offset) {
    file.at(table.sh_offset, table.sh_size); // the whole table lies in the file
    return file.string(table.sh_offset + offset, table.sh_offset + table.sh_size);
  };
  const auto header = file.read<typename Elf::Ehdr>(0);
  // The stride is e_shentsize, so larger header entries still work, and only sizeof(Shdr) bytes of
  // each are read; with e_shnum zero no sections are read.
  std::vector<typename Elf::Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i)
    sections[i] = file.read<typename Elf::Shdr>(header.e_shoff + i * header.e_shentsize);

  ElfLibrary library;
  // Whether the file is wide follows from which layout the template was instantiated with.
  library.wide = sizeof(typename Elf::Ehdr) == sizeof(Elf64_Ehdr);
  library.machine = header.e_machine;
  library.flags = header.e_flags;
  for (const typename Elf::Shdr& section : sections) {
    if (section.sh_type == SHT_DYNSYM) {
      const typename Elf::Shdr& strings = sections.at(section.sh_link);
      // Only whole entries are read, so trailing bytes shorter than one symbol are ignored.
      for (size_t offset = 0; offset + sizeof(typename Elf::Sym) <= section.sh_size;
           offset += sizeof(typename Elf::Sym)) {
        const auto symbol = file.read<typename Elf::Sym>(section.sh_offset + offset);
        unsigned char binding = Elf::bind(symbol.st_info);
        // The low two bits of st_other hold the visibility.
        unsigned char visibility = symbol.st_other & 3;
        bool global = binding == STB_GLOBAL || binding == STB_WEAK;
        bool visible = visibility == STV_DEFAULT || visibility == STV_PROTECTED;
        // Entry 0 of .dynsym has no name and is skipped here, as are local symbols.
        if (!global || symbol.st_name == 0) continue;
        std::string name = string(strings, symbol.st_name);
        // Undefined symbols are imports whatever their visibility, so this test comes before the
        // visibility filter.
        if (symbol.st_shndx == SHN_UNDEF) {
          library.imports.insert(name);
          continue;
        }
        if (!visible) continue;
        if (!sanitizerTypeInfo(name.c_str())) library.exports.insert(name);
      }
    } else if (section.sh_type == SHT_DYNAMIC) {
      const typename Elf::Shdr& strings = sections.at(section.sh_link);
      for (size_t offset = 0; offset + sizeof(typename Elf::Dyn) <= section.sh_size;
           offset += sizeof(typename Elf::Dyn)) {
        const auto entry = file.read<typename Elf::Dyn>(section.sh_offset + offset);
        // DT_NULL ends the dynamic array, so any padding entries after it are not read.
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_NEEDED) library.needed.push_back(string(strings, entry.d_un.d_val));
      }
    }
  }
  return library;
}

} // namespace

ElfLibrary readElf(const std::string& path) {
  const FileBytes file = FileBytes::load(path, "ELF");
  // The size check makes sure the identification bytes exist before the magic and class are read.
  if (file.size() < EI_NIDENT || std::memcmp(file.at(0, SELFMAG), ELFMAG, SELFMAG) != 0)
    throw std::runtime_error(path + " is not an ELF file");
  const uint8_t* ident = file.at(0, EI_NIDENT);
  if (ident[EI_DATA] != ELFDATA2LSB) throw std::runtime_error(path + " is not little-endian");
  // Any class other than ELFCLASS64 is read with the 32-bit layouts.
  return ident[EI_CLASS] == ELFCLASS64 ? read<Elf64>(file) : read<Elf32>(file);
}

} // namespace testing_support
