// The skin parser's file services: file attributes, the cached existence test and the search for variants.
#include "skin/document/CSkinParser.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/paths/CFilePath.h"
#include "core/paths/FileFunctions.h"
#include "core/string/StringFunctions.h"

#include <cstring>

namespace Zindel::SkinEngine
{

using Containers::IConstNamedAttributes;

namespace
{

// Where a variant's suffix goes in the path: before the file name's last ".", or at the end of a file
// name that has none.
size_t VariantSuffixPosition(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(path, '.');
    return dot == nullptr || (slash != nullptr && dot < slash) ? std::strlen(path)
                                                               : static_cast<size_t>(dot - path);
}

} // namespace

CSkinParser::CFileSearch::CFileSearch(CSkinParser& parser, const IConstNamedAttributes& attributes)
    : m_parser(&parser), m_attributes(&attributes)
{
    m_resolved.reserve(16);
    m_variants.reserve(16);
    m_store.reserve(512);
    m_list.reserve(8);
    m_nameEnds.reserve(8);
    m_name.reserve(64);
    m_key.reserve(64);
    m_candidate.reserve(128);
}

CSkinParser::CFileSearch::SSpan CSkinParser::CFileSearch::Store(std::string_view text)
{
    const SSpan span{m_store.size(), text.size()};
    m_store.append(text.data(), text.size());
    m_store += '\0';
    return span;
}

const CSkinParser::CFileSearch::SResolved* CSkinParser::CFileSearch::Resolve(std::string_view name)
{
    for (const SResolved& resolved : m_resolved)
    {
        // The lengths first: the names mostly share their beginning.
        if (resolved.name.length == name.size() && View(resolved.name) == name)
        {
            return resolved.path ? &resolved : nullptr;
        }
    }
    const SSpan stored = Store(name);
    std::unique_ptr<char[]> path(Containers::GetPathAttribute(*m_attributes, m_store.data() + stored.offset,
                                                              m_parser->m_rootFolder.GetCString()));
    const size_t suffixPosition = path ? VariantSuffixPosition(path.get()) : 0;
    m_resolved.push_back({stored, std::move(path), suffixPosition});
    return m_resolved.back().path ? &m_resolved.back() : nullptr;
}

// The searches of one image ask for the same lists of parts again (every state ends with the plain "_mask"
// list), so each list is searched once.
char* CSkinParser::CFileSearch::FindExistingVariant(size_t count)
{
    // The parts with a separator that no text holds, so that "a_" "b" and "a" "_b" stay two lists.
    m_key.clear();
    for (size_t i = 0; i < count; ++i)
    {
        m_key += m_list[i] ? m_list[i] : "";
        m_key += '\0';
    }
    const std::string_view key(m_key);
    for (const SVariant& variant : m_variants)
    {
        if (variant.key.length == key.size() && View(variant.key) == key)
        {
            return variant.found ? Core::CreateTextCopy(m_store.data() + variant.path.offset) : nullptr;
        }
    }
    SVariant variant{Store(m_key), false, {0, 0}};
    // The joined names of every leading run of the parts.
    m_name.clear();
    m_nameEnds.clear();
    for (size_t i = 0; i < count; ++i)
    {
        m_name += m_list[i] ? m_list[i] : "";
        m_nameEnds.push_back(m_name.size());
    }
    for (size_t i = count; i-- > 0;)
    {
        const SResolved* found = Resolve(std::string_view(m_name.data(), m_nameEnds[i]));
        if (!found)
        {
            continue;
        }
        const char* path = found->path.get();
        m_candidate.assign(path, found->suffixPosition);
        m_candidate.append(m_name, m_nameEnds[i], std::string::npos);
        m_candidate.append(path + found->suffixPosition);
        if (m_parser->LookUpFile(m_candidate))
        {
            variant.found = true;
            variant.path = Store(m_candidate);
            break;
        }
    }
    m_variants.push_back(variant);
    return variant.found ? Core::CreateTextCopy(m_candidate.c_str()) : nullptr;
}

void CSkinParser::CFileSearch::SetList(const CNameParts& parts, int partCount, const CNameParts* suffixes,
                                       int firstSuffix)
{
    m_list.clear();
    for (int i = 0; i < partCount; ++i)
    {
        m_list.push_back(parts[i]);
    }
    for (int i = firstSuffix; suffixes != nullptr && i < suffixes->GetCount(); ++i)
    {
        m_list.push_back((*suffixes)[i]);
    }
}

// An attribute named by all the parts together is taken as it is, without asking whether its file exists.
char* CSkinParser::CFileSearch::FindNamedPath()
{
    m_name.clear();
    for (const char* part : m_list)
    {
        m_name += part ? part : "";
    }
    const SResolved* named = Resolve(m_name);
    return named ? Core::CreateTextCopy(named->path.get()) : nullptr;
}

char* CSkinParser::CFileSearch::FindFilePath(const CNameParts& parts)
{
    SetList(parts, parts.GetCount(), nullptr, 0);
    if (char* named = FindNamedPath())
    {
        return named;
    }
    for (size_t k = m_list.size(); k >= 1; --k)
    {
        if (char* found = FindExistingVariant(k))
        {
            return found;
        }
    }
    return nullptr;
}

char* CSkinParser::CFileSearch::FindFileVariantPath(const CNameParts& parts, const CNameParts& suffixes)
{
    SetList(parts, parts.GetCount(), &suffixes, 0);
    if (char* named = FindNamedPath())
    {
        return named;
    }
    // The first k names followed by the suffixes from j on, the longest first.
    for (int k = parts.GetCount(); k >= 1; --k)
    {
        for (int j = 0; j < suffixes.GetCount(); ++j)
        {
            SetList(parts, k, &suffixes, j);
            if (char* found = FindExistingVariant(m_list.size()))
            {
                return found;
            }
        }
    }
    return nullptr;
}

char* CSkinParser::GetFilePathAttribute(const IConstNamedAttributes& attributes, const char* name,
                                        const char* suffix, const char* insert) const
{
    std::string full(name ? name : "");
    full += suffix ? suffix : "";
    if (char* path = Containers::GetPathAttribute(attributes, full.c_str(), m_rootFolder.GetCString()))
    {
        return path;
    }
    char* path = Containers::GetPathAttribute(attributes, name, m_rootFolder.GetCString());
    if (!path)
    {
        return nullptr;
    }
    System::CFilePath withInsert;
    withInsert.Attach(path);
    withInsert.InsertBeforeExtension(insert);
    return withInsert.Detach();
}

bool CSkinParser::IsExistingFile(const char* path)
{
    return path != nullptr && *path != '\0' && LookUpFile(path);
}

bool CSkinParser::LookUpFile(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    const auto cached = m_fileCache.find(path);
    if (cached != m_fileCache.end())
    {
        return cached->second;
    }
    const bool exists = System::FileExists(path.c_str());
    m_fileCache.emplace(path, exists);
    return exists;
}

char* CSkinParser::FindFilePath(const IConstNamedAttributes& attributes, const CNameParts& parts)
{
    return CFileSearch(*this, attributes).FindFilePath(parts);
}

char* CSkinParser::FindFileVariantPath(const IConstNamedAttributes& attributes, const CNameParts& parts,
                                       const CNameParts& suffixes)
{
    return CFileSearch(*this, attributes).FindFileVariantPath(parts, suffixes);
}

} // namespace Zindel::SkinEngine
