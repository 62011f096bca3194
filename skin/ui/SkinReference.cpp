// The reference page for skin authors, written from the element tables.
#include "skin/ui/SkinReference.h"

#include "skin/model/CSkinModelFactory.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/SkinBuildContext.h"

#include <memory>
#include <set>
#include <sstream>

namespace Zindel::SkinEngine
{

namespace
{

// Keeps the rows that have a start handler here and drops the handlers.
class CCollectingRegistry : public IElementRegistry
{
public:
    void Add(const SElementInfo& info, std::unique_ptr<TStartHandler> start,
             std::unique_ptr<TEndHandler>) override
    {
        if (start != nullptr)
        {
            rows.push_back(&info);
        }
    }

    std::vector<const SElementInfo*> rows;
};

void WriteNames(std::ostringstream& out, const SNames& names)
{
    const char* separator = "";
    for (const char* name : names)
    {
        out << separator << '`' << name << '`';
        separator = ", ";
    }
}

// A heading's anchor as Markdown viewers make it: lower case, spaces as dashes, other signs dropped.
std::string Anchor(const char* title)
{
    std::string anchor;
    for (const char* c = title; *c != '\0'; ++c)
    {
        if (*c >= 'A' && *c <= 'Z')
        {
            anchor += static_cast<char>(*c - 'A' + 'a');
        }
        else if ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_' || *c == '-')
        {
            anchor += *c;
        }
        else if (*c == ' ')
        {
            anchor += '-';
        }
    }
    return anchor;
}

} // namespace

std::vector<const SElementInfo*> CollectElementRows(ISkinBuildContext& context)
{
    CCollectingRegistry registry;
    registry.rows.push_back(&CSkinUIFactory::GetSkinElementInfo());
    RegisterSkinElements(context, registry);
    for (const SElementInfo* info : CSkinModelFactory::GetElementInfos())
    {
        registry.rows.push_back(info);
    }
    context.GetParser().AddOwnElements(registry);
    return registry.rows;
}

std::string WriteSkinReference(const std::vector<const SElementInfo*>& rows)
{
    std::ostringstream out;
    out << "# Skin elements\n\n"
        << "The elements of a skin and the attributes each reads: first SKIN, the root, then the widget "
           "elements, then the model's, which stand inside MODEL, and last the document's own elements, "
           "which every skin and model file may hold anywhere. This page is written from the element tables "
           "in skin/document/, skin/ui/ and skin/model/; do not edit it, run "
           "`build/test/bin/skin-reference docs/skins.md` after changing a table.\n";

    // The groups in the order the elements first use them.
    std::vector<const SAttributeGroup*> groups;
    std::set<const SAttributeGroup*> seen;
    for (const SElementInfo* info : rows)
    {
        for (const SAttributeGroup* group : info->groups)
        {
            if (seen.insert(group).second)
            {
                groups.push_back(group);
            }
        }
    }

    const char* section = nullptr;
    for (const SElementInfo* info : rows)
    {
        if (section == nullptr || std::string(section) != info->section)
        {
            section = info->section;
            out << "\n## " << section << "\n";
        }
        out << "\n### " << info->name << "\n\n";
        if (info->ids.count == 0 && info->attributes.count == 0 && info->groups.count == 0)
        {
            out << "- No attributes.\n";
        }
        if (info->ids.count != 0)
        {
            out << "- Ids it refers to: ";
            WriteNames(out, info->ids);
            out << "\n";
        }
        if (info->attributes.count != 0)
        {
            out << "- Attributes: ";
            WriteNames(out, info->attributes);
            out << "\n";
        }
        if (info->groups.count != 0)
        {
            out << "- Shared attributes: ";
            const char* separator = "";
            for (const SAttributeGroup* group : info->groups)
            {
                out << separator << '[' << group->title << "](#" << Anchor(group->title) << ')';
                separator = ", ";
            }
            out << "\n";
        }
    }

    out << "\n## Shared attributes\n";
    for (const SAttributeGroup* group : groups)
    {
        out << "\n### " << group->title << "\n\n" << group->description << "\n\n";
        WriteNames(out, group->names);
        out << "\n";
    }
    return out.str();
}

} // namespace Zindel::SkinEngine
