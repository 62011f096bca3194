// The build-time tool that lets the loader accept a component library's version needs from its core library.
//
// The component and its editor library take every name of the core in the component's version node, and the
// loader binds such a reference only to a definition of that node: that keeps each component's references in
// its own core wherever a host puts another component's libraries. But they name the core
// "$ORIGIN/<component>.core.so", and the loader, which checks each version need against the library named in
// it, knows the core only by that name expanded: it would stop at the need. The tool moves the need to a
// dependency named without a path (a system library) and marks it weak, so the loader checks no library for
// it and binds by the version's name alone.
//
// zindel-version-needs <library> <needed file>: 0 when the needs of <needed file> were moved, 1 with a
// message when the library has none or cannot be read or written.
#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

// `count` records of T at `offset` of the file; nothing when the file is shorter.
template <class T>
std::optional<std::vector<T>> ReadRecords(std::fstream& file, uint64_t offset, uint64_t count)
{
    file.seekg(0, std::ios::end);
    const auto size = static_cast<uint64_t>(file.tellg());
    if (offset > size || count > (size - offset) / sizeof(T))
    {
        return std::nullopt;
    }
    std::vector<T> records(count);
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return file ? std::optional(std::move(records)) : std::nullopt;
}

template <class T>
bool WriteRecord(std::fstream& file, uint64_t offset, const T& record)
{
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(&record), sizeof record);
    return static_cast<bool>(file);
}

// The text at `offset` of a string table; empty when it does not end inside the table.
std::string StringAt(const std::vector<char>& table, uint64_t offset)
{
    if (offset >= table.size())
    {
        return "";
    }
    const void* end = std::memchr(table.data() + offset, '\0', table.size() - offset);
    return end ? std::string(table.data() + offset) : "";
}

std::string MoveNeeds(const std::string& path, const std::string& needed)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const auto header = ReadRecords<Elf64_Ehdr>(file, 0, 1);
    if (!header || std::memcmp(header->front().e_ident, ELFMAG, SELFMAG) != 0 ||
        header->front().e_ident[EI_CLASS] != ELFCLASS64 || header->front().e_ident[EI_DATA] != ELFDATA2LSB)
    {
        return "not a 64-bit little-endian ELF file";
    }
    const auto sections = ReadRecords<Elf64_Shdr>(file, header->front().e_shoff, header->front().e_shnum);
    if (!sections)
    {
        return "its section headers lie outside the file";
    }
    for (const Elf64_Shdr& section : *sections)
    {
        if (section.sh_type != SHT_GNU_verneed || section.sh_link >= sections->size())
        {
            continue;
        }
        const Elf64_Shdr& strings = (*sections)[section.sh_link];
        const auto names = ReadRecords<char>(file, strings.sh_offset, strings.sh_size);
        if (!names)
        {
            return "its string table lies outside the file";
        }
        // The entries, each with its place in the file; sh_info counts them.
        std::vector<std::pair<uint64_t, Elf64_Verneed>> entries;
        uint64_t at = section.sh_offset;
        for (uint32_t i = 0; i < section.sh_info; ++i)
        {
            const auto entry = ReadRecords<Elf64_Verneed>(file, at, 1);
            if (!entry || at + entry->front().vn_next < at)
            {
                return "its version needs lie outside the file";
            }
            entries.emplace_back(at, entry->front());
            at += entry->front().vn_next;
        }
        const Elf64_Verneed* plain = nullptr;
        for (const auto& [offset, entry] : entries)
        {
            if (StringAt(*names, entry.vn_file).find('/') == std::string::npos &&
                !StringAt(*names, entry.vn_file).empty())
            {
                plain = &entry;
                break;
            }
        }
        for (auto& [offset, entry] : entries)
        {
            if (StringAt(*names, entry.vn_file) != needed)
            {
                continue;
            }
            if (plain == nullptr)
            {
                return "it needs versions of no library named without a path";
            }
            entry.vn_file = plain->vn_file;
            if (!WriteRecord(file, offset, entry))
            {
                return "cannot write it";
            }
            uint64_t auxiliary = offset + entry.vn_aux;
            for (uint16_t i = 0; i < entry.vn_cnt; ++i)
            {
                auto version = ReadRecords<Elf64_Vernaux>(file, auxiliary, 1);
                if (!version)
                {
                    return "its version needs lie outside the file";
                }
                version->front().vna_flags |= VER_FLG_WEAK;
                if (!WriteRecord(file, auxiliary, version->front()))
                {
                    return "cannot write it";
                }
                auxiliary += version->front().vna_next;
            }
            return "";
        }
    }
    return "it needs no version of " + needed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: zindel-version-needs <library> <needed file>\n");
        return 2;
    }
    const std::string failure = MoveNeeds(argv[1], argv[2]);
    if (!failure.empty())
    {
        std::fprintf(stderr, "zindel-version-needs: %s: %s\n", argv[1], failure.c_str());
        return 1;
    }
    return 0;
}
