// The reference page for skin authors, written from the element tables.
#include "skin/ui/SkinReference.h"

#include "skin/model/CSkinModelFactory.h"
#include "skin/model/PropertyParts.h"
#include "skin/ui/CSkinUIFactory.h"
#include "skin/ui/SkinBuildContext.h"

#include <algorithm>
#include <cmath>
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

// The sets of the element's groups, then its own, each once.
std::vector<const SPropertySet*> PublishedSets(const SElementInfo& info)
{
    std::vector<const SPropertySet*> sets;
    const auto add = [&sets](const SPropertySets& list)
    {
        for (const SPropertySet* set : list)
        {
            if (std::find(sets.begin(), sets.end(), set) == sets.end())
            {
                sets.push_back(set);
            }
        }
    };
    for (const SAttributeGroup* group : info.groups)
    {
        add(group->properties);
    }
    add(info.properties);
    return sets;
}

std::string SetHeading(const SPropertySet& set)
{
    return std::string("Properties: ") + set.title;
}

const char* KindName(int kind)
{
    switch (kind)
    {
    case DataModel::Objects::ParamKind::kBoolean:
        return "boolean";
    case DataModel::Objects::ParamKind::kInteger:
        return "integer";
    case DataModel::Objects::ParamKind::kReal:
        return "real";
    default:
        return "two-state";
    }
}

// Whole numbers without a fraction or an exponent, whatever their size.
std::string Number(float value)
{
    std::ostringstream out;
    if (value == std::floor(value) && std::fabs(value) < 1.0e15f)
    {
        out << static_cast<long long>(value);
    }
    else
    {
        out << value;
    }
    return out.str();
}

void WritePropertyTable(std::ostringstream& out, const SPropertySet& set)
{
    out << "| Name | Kind | Range | Texts |\n|---|---|---|---|\n";
    for (const SPropertyRow* row : set.rows)
    {
        out << "| `" << (set.prefix != nullptr ? set.prefix : "") << row->suffix << "` | ";
        if (set.strings)
        {
            out << "text | | |\n";
            continue;
        }
        out << KindName(row->kind) << " | " << Number(row->min) << " to " << Number(row->max);
        if (row->minAttribute != nullptr || row->maxAttribute != nullptr)
        {
            out << " (moved by ";
            const char* separator = "";
            for (const char* attribute : {row->minAttribute, row->maxAttribute})
            {
                if (attribute != nullptr)
                {
                    out << separator << '`' << (set.prefix != nullptr ? set.prefix : "") << attribute << '`';
                    separator = ", ";
                }
            }
            out << ')';
        }
        if (row->unit != nullptr)
        {
            out << ' ' << row->unit;
        }
        out << " | ";
        if (row->texts != nullptr)
        {
            int value = row->firstTextValue;
            const char* separator = "";
            const std::string texts = row->texts;
            std::size_t start = 0;
            while (start <= texts.size())
            {
                std::size_t end = texts.find(';', start);
                if (end == std::string::npos)
                {
                    end = texts.size();
                }
                out << separator << value++ << " `" << texts.substr(start, end - start) << '`';
                separator = ", ";
                start = end + 1;
            }
        }
        out << " |\n";
    }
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
        << "The elements of a skin, the attributes each reads and the properties each publishes: first SKIN, "
           "the root, then the widget "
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

    // The property sets in the order the elements first publish them.
    std::vector<const SPropertySet*> sets;
    std::set<const SPropertySet*> seenSets;
    for (const SElementInfo* info : rows)
    {
        for (const SPropertySet* set : PublishedSets(*info))
        {
            if (seenSets.insert(set).second)
            {
                sets.push_back(set);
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
        const std::vector<const SPropertySet*> published = PublishedSets(*info);
        if (!published.empty())
        {
            out << "- Published properties: ";
            const char* separator = "";
            for (const SPropertySet* set : published)
            {
                out << separator << '[' << set->title << "](#" << Anchor(SetHeading(*set).c_str()) << ')';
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

    out << "\n## Published properties\n\n"
        << "The properties an element publishes into the skin model, each under the element's id, a point "
           "and "
           "its name (`knob.value`), and only when the skin refers to that name; an element without an id "
           "publishes none. Texts give the value each stands for.\n";
    for (const SPropertySet* set : sets)
    {
        out << "\n### " << SetHeading(*set) << "\n\n" << set->description << "\n\n";
        WritePropertyTable(out, *set);
    }
    return out.str();
}

} // namespace Zindel::SkinEngine
