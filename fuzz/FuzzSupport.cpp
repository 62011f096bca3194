// Seed corpora, property checks and XML texts for the fuzz targets.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace FuzzSupport
{

namespace
{

// Swallows what the readers' callers print, so that the fuzzer's own output stays readable and fast.
class CNullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

} // namespace

void Initialise(const std::vector<std::string>& seeds, CTarget target)
{
    static CNullBuffer quiet;
    std::cout.rdbuf(&quiet);
    std::cerr.rdbuf(&quiet);
    const char* folder = std::getenv("ZINDEL_FUZZ_SEEDS");
    if (folder == nullptr || folder[0] == '\0')
    {
        return;
    }
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        std::ofstream(std::string(folder) + "/seed" + std::to_string(i), std::ios::binary) << seeds[i];
        target(reinterpret_cast<const uint8_t*>(seeds[i].data()), seeds[i].size());
    }
    std::fprintf(stderr, "%zu seeds written to %s and run clean\n", seeds.size(), folder);
    std::exit(0);
}

void Check(bool holds, const char* property)
{
    if (!holds)
    {
        std::fprintf(stderr, "property does not hold: %s\n", property);
        std::abort();
    }
}

std::string ToText(const Zindel::Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    if (!xml.SaveToText(text))
    {
        return {};
    }
    const std::unique_ptr<char[]> owned(text);
    return text;
}

std::string WrittenText(const char* root,
                        const std::function<void(Zindel::Serialization::IWriteDataStream&)>& write)
{
    Zindel::Serialization::CXmlDataObject xml(root, Zindel::Serialization::CXmlDataObject::kElementNames);
    write(xml);
    return ToText(xml);
}

} // namespace FuzzSupport

// The fuzzer's runtime needs the C++ library ahead of the sanitizer's shared runtime, which the
// frameworks and components share with the program. Nothing between them replaces an allocator, so the
// order is sound.
extern "C" const char* __asan_default_options()
{
    return "verify_asan_link_order=0";
}
