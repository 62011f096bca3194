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

// The parts from first to last joined; last past the end (or -1) means the end.
std::string JoinNameParts(const std::vector<const char*>& parts, int first, int last)
{
    const int end =
        (last < 0 || last >= static_cast<int>(parts.size())) ? static_cast<int>(parts.size()) - 1 : last;
    std::string joined;
    for (int i = first; i <= end; ++i)
    {
        joined += parts[i] ? parts[i] : "";
    }
    return joined;
}

std::vector<const char*> ToVector(const CNameParts& parts)
{
    std::vector<const char*> result;
    for (int i = 0; i < parts.GetCount(); ++i)
    {
        result.push_back(parts[i]);
    }
    return result;
}

// The path with the suffix placed before the file name's last ".", or after a file name that has none.
std::string AddVariantSuffix(const char* path, const std::string& suffix)
{
    std::string candidate(path);
    const size_t nameStart = candidate.rfind('/') == std::string::npos ? 0 : candidate.rfind('/') + 1;
    const size_t dot = candidate.rfind('.');
    candidate.insert(dot == std::string::npos || dot < nameStart ? candidate.size() : dot, suffix);
    return candidate;
}

} // namespace

// The attribute paths of one search, each resolved once: a search asks for the same names many times.
class CSkinParser::CPathResolver
{
public:
    CPathResolver(const IConstNamedAttributes& attributes, const char* rootFolder)
        : m_attributes(&attributes), m_rootFolder(rootFolder)
    {
        m_resolved.reserve(8);
    }

    // Null when the attribute is absent.
    const char* Resolve(const std::string& name)
    {
        for (const auto& [resolvedName, path] : m_resolved)
        {
            if (resolvedName == name)
            {
                return path.get();
            }
        }
        m_resolved.emplace_back(name,
                                Containers::GetPathAttribute(*m_attributes, name.c_str(), m_rootFolder));
        return m_resolved.back().second.get();
    }

private:
    const IConstNamedAttributes* m_attributes;
    const char* m_rootFolder;
    std::vector<std::pair<std::string, std::unique_ptr<char[]>>> m_resolved;
};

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
    if (!path || !*path)
    {
        return false;
    }
    const auto cached = m_fileCache.find(path);
    if (cached != m_fileCache.end())
    {
        return cached->second;
    }
    const bool exists = System::FileExists(path);
    m_fileCache.emplace(path, exists);
    return exists;
}

char* CSkinParser::FindExistingVariant(CPathResolver& resolver, const std::vector<const char*>& parts)
{
    const int count = static_cast<int>(parts.size());
    for (int i = count - 1; i >= 0; --i)
    {
        const char* found = resolver.Resolve(JoinNameParts(parts, 0, i));
        if (!found)
        {
            continue;
        }
        const std::string candidate =
            AddVariantSuffix(found, i + 1 < count ? JoinNameParts(parts, i + 1, -1) : "");
        if (IsExistingFile(candidate.c_str()))
        {
            return Core::CreateTextCopy(candidate.c_str());
        }
    }
    return nullptr;
}

char* CSkinParser::FindFilePath(const IConstNamedAttributes& attributes, const CNameParts& parts)
{
    const std::vector<const char*> names = ToVector(parts);
    if (char* named = Containers::GetPathAttribute(attributes, JoinNameParts(names, 0, -1).c_str(),
                                                   m_rootFolder.GetCString()))
    {
        return named;
    }
    CPathResolver resolver(attributes, m_rootFolder.GetCString());
    for (size_t k = names.size(); k >= 1; --k)
    {
        if (char* found =
                FindExistingVariant(resolver, std::vector<const char*>(names.begin(), names.begin() + k)))
        {
            return found;
        }
    }
    return nullptr;
}

char* CSkinParser::FindFileVariantPath(const IConstNamedAttributes& attributes, const CNameParts& parts,
                                       const CNameParts& suffixes)
{
    const std::vector<const char*> names = ToVector(parts);
    const std::vector<const char*> suffixList = ToVector(suffixes);
    const std::string all = JoinNameParts(names, 0, -1) + JoinNameParts(suffixList, 0, -1);
    if (char* named = Containers::GetPathAttribute(attributes, all.c_str(), m_rootFolder.GetCString()))
    {
        return named;
    }
    CPathResolver resolver(attributes, m_rootFolder.GetCString());
    for (size_t k = names.size(); k >= 1; --k)
    {
        for (size_t j = 0; j < suffixList.size(); ++j)
        {
            std::vector<const char*> list(names.begin(), names.begin() + k);
            list.insert(list.end(), suffixList.begin() + j, suffixList.end());
            if (char* found = FindExistingVariant(resolver, list))
            {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace Zindel::SkinEngine
