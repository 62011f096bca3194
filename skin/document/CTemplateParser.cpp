// Recording element trees as templates and playing them back with parameters.
#include "skin/document/CTemplateParser.h"

#include "core/attributes/CNamedAttributesSerializer.h"
#include "core/attributes/NamedAttributeReaders.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/StreamItems.h"
#include "core/serialization/TSerializableNamedPointer.h"
#include "skin/document/SkinAttributeNames.h"

#include <algorithm>

namespace Zindel::SkinEngine
{

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;

namespace
{

// The delimiter that ReplaceVariablesInValues uses to find parameter references in a recorded
// attribute value. It is applied to each element a play starts.
constexpr char kParameterDelimiter = '$';
// The attribute that names a template. CreateTemplate strips it from the defaults, so it never
// acts as a parameter.
constexpr const char* kIdAttribute = AttributeNames::kId;

} // namespace

// The parameters start as the template's own attributes, which are the defaults.
CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(IParserElementHandler& handler,
                                                                 CTemplateRootNode& root,
                                                                 const IConstNamedAttributes& attributes)
    : m_handler(&handler), m_template(&root), m_parameters(root.GetAttributes())
{
    // The element's attributes are copied over the defaults, so a value given at the use site is
    // the one that replaces its references.
    m_parameters.CopyAttributes(attributes);
    // The root's frame stays at the bottom of the stack. Next reports its children but never a
    // start or end for the root itself.
    m_frames.push_back({&root, 0});
}

// Example: a root with children A (holding B), a mark M and then C plays as: start A, start B, end
// B, end A, mark, start C, end C, finished.
CParsedTemplateRootNodeInstance::EEvent CParsedTemplateRootNodeInstance::Next()
{
    if (m_stopping)
    {
        // Each frame above the root is reported as one end, innermost first. The root's frame is
        // then dropped silently.
        if (m_frames.size() > 1)
        {
            m_name = m_frames.back().node->GetName().GetCString();
            m_frames.pop_back();
            return EEvent::kEnd;
        }
        m_frames.clear();
        return EEvent::kFinished;
    }
    // Once the stack is empty, every further call gives kFinished again.
    if (m_frames.empty())
    {
        return EEvent::kFinished;
    }
    CFrame& frame = m_frames.back();
    const auto& children = frame.node->GetChildren();
    if (frame.nextChild < children.size())
    {
        // The index advances before the event is returned, so the call after a mark goes on with
        // the next sibling.
        const CTemplateNode& child = *children[frame.nextChild++];
        // The mark gets no frame, so none of its children are reached.
        if (child.IsContentMark())
        {
            // Its attributes and children are never played.
            return EEvent::kMark;
        }
        m_frames.push_back({&child, 0});
        m_name = child.GetName().GetCString();
        // The played set is the handler's to complete; the recorded node stays as it was.
        m_attributes = child.GetAttributes();
        Containers::ReplaceVariablesInValues(m_parameters, m_attributes, kParameterDelimiter);
        return EEvent::kStart;
    }
    // All children of this element have been played, so its end is reported and its parent's frame
    // becomes current.
    const CTemplateNode* ended = frame.node;
    m_frames.pop_back();
    if (m_frames.empty())
    {
        // The root itself sends nothing.
        return EEvent::kFinished;
    }
    m_name = ended->GetName().GetCString();
    return EEvent::kEnd;
}

bool CParsedTemplateRootNodeInstance::Resume()
{
    // The play counts as running only while Resume is on the stack. A handler that instantiates
    // this template from inside StartElement sees a count of at least 1. The count drops again at
    // the mark or at the end.
    m_template->CountPlay(1);
    EEvent event = Next();
    // Every start and end up to the mark or the end reaches the handler in document order.
    for (; event != EEvent::kMark && event != EEvent::kFinished; event = Next())
    {
        if (event == EEvent::kStart)
        {
            m_handler->StartElement(m_name, m_attributes);
        }
        else
        {
            m_handler->EndElement(m_name);
        }
    }
    m_template->CountPlay(-1);
    // The result is true only when the whole template was played. False means the play stopped at
    // the mark and another Resume continues it.
    return event == EEvent::kFinished;
}

CTemplateNode::CTemplateNode(const char* name, const IConstNamedAttributes& attributes)
    : m_name(name), m_attributes(attributes)
{
}

// Recursive destruction would use stack in proportion to the tree's depth. Moving the children
// into one list flattens the tree, so the stack stays flat.
CTemplateNode::~CTemplateNode()
{
    // Each node taken from the list has handed its children over before it goes, so no destructor
    // below this one has children left to destroy.
    std::vector<std::unique_ptr<CTemplateNode>> pending = std::move(m_children);
    while (!pending.empty())
    {
        // The node is destroyed at the end of this iteration. By then its vector holds only
        // moved-from nulls and has been cleared.
        const std::unique_ptr<CTemplateNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children)
        {
            pending.push_back(std::move(child));
        }
        node->m_children.clear();
    }
}

// The returned reference stays valid when the vector grows, because the node itself never moves.
// StartElement keeps it in m_openNodes.
CTemplateNode& CTemplateNode::AddChild(std::unique_ptr<CTemplateNode> child)
{
    m_children.push_back(std::move(child));
    return *m_children.back();
}

// The play starts at once. A template without a reachable mark finishes here and yields null.
// Otherwise the caller owns the stopped instance and resumes it after supplying the inner content.
std::unique_ptr<IParsedTemplateInstance>
CTemplateRootNode::CreateInstance(const IConstNamedAttributes& attributes, IParserElementHandler& handler)
{
    auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(handler, *this, attributes);
    if (instance->Resume())
    {
        return nullptr;
    }
    return instance;
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool named = stream.WriteString("name", m_name.GetCString());
    const bool attributes =
        stream.WriteObject("attributes", Serialization::CNamedAttributesSerializer(m_attributes));
    const bool counted = stream.WriteInt("childrenCount", static_cast<int>(m_children.size()));
    // Each child is written as a nested object under an indexed item name, so the whole subtree is
    // written through the children's own Serialize.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        stream.WriteObject(Serialization::MakeItemName("child", static_cast<int>(i)).GetCString(),
                           *m_children[i]);
    }
    return named && attributes && counted;
}

bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    const bool named = stream.ReadString("name", name);
    // Owning the buffer with delete[] releases it on every return path, whether or not the read
    // succeeded.
    const std::unique_ptr<char[]> ownedName(name);
    if (named)
    {
        m_name = name;
    }
    Serialization::CNamedAttributesDeSerializer attributes(m_attributes);
    const bool attributesRead = stream.ReadObject("attributes", attributes);
    int count = 0;
    const bool counted = Serialization::ReadStoredCount(stream, "childrenCount", count);
    // The name, attributes and count must all be read before any child is, because the count
    // bounds the loop.
    if (!named || !attributesRead || !counted)
    {
        return false;
    }
    bool result = true;
    // Read children are appended after any children already present. A child that fails to read is
    // skipped, the remaining ones are still read, and the result becomes false.
    for (int i = 0; i < count; ++i)
    {
        auto child = std::make_unique<CTemplateNode>("", CNamedAttributes());
        if (stream.ReadObject(Serialization::MakeItemName("child", i).GetCString(), *child))
        {
            m_children.push_back(std::move(child));
        }
        else
        {
            result = false;
        }
    }
    return result;
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Find(const char* id) const
{
    // A null id is looked up as the empty string, the same key that Add and DetachTemplate use for
    // null.
    const auto found = m_templates.find(id ? id : "");
    return found == m_templates.end() ? nullptr : found->second.get();
}

IParsedTemplate* CTemplateParser::CTemplatesMap::GetTemplate(const char* id)
{
    return Find(id);
}

std::unique_ptr<IParsedTemplate> CTemplateParser::CTemplatesMap::DetachTemplate(const char* id)
{
    const auto found = m_templates.find(id ? id : "");
    if (found == m_templates.end())
    {
        return nullptr;
    }
    // Ownership moves to the caller. Any later Find or GetTemplate for this id returns null.
    std::unique_ptr<IParsedTemplate> detached = std::move(found->second);
    m_templates.erase(found);
    return detached;
}

CTemplateRootNode& CTemplateParser::CTemplatesMap::Add(const char* id,
                                                       std::unique_ptr<CTemplateRootNode> root)
{
    // An existing entry with the same id is replaced, and its old root is destroyed.
    auto& stored = m_templates[id ? id : ""];
    stored = std::move(root);
    return *stored;
}

bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    std::vector<const std::string*> ids;
    ids.reserve(m_templates.size());
    for (const auto& entry : m_templates)
    {
        ids.push_back(&entry.first);
    }
    // Sorting makes the output independent of the hash map's order. For example, ids "b" and "a"
    // are written as item 0 "a" and item 1 "b".
    std::sort(ids.begin(), ids.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    if (!stream.WriteInt("itemsCount", static_cast<int>(ids.size())))
    {
        return false;
    }
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const Serialization::TSerializableNamedPointer<CTemplateRootNode> item(ids[i]->c_str(),
                                                                               m_templates.at(*ids[i]).get());
        if (!stream.WriteObject(Serialization::MakeItemName("item", static_cast<int>(i)).GetCString(), item))
        {
            return false;
        }
    }
    return true;
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!Serialization::ReadStoredCount(stream, "itemsCount", count))
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        auto root = std::make_unique<CTemplateRootNode>("", CNamedAttributes());
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item(nullptr, root.get());
        if (!stream.ReadObject(Serialization::MakeItemName("item", i).GetCString(), item))
        {
            // Reading stops at the first item that fails. Items added before it remain in the map.
            return false;
        }
        // An id already in the map keeps its template. The stored duplicate is destroyed when the
        // root goes out of scope.
        if (!Find(item.GetName().GetCString()))
        {
            Add(item.GetName().GetCString(), std::move(root));
        }
    }
    return true;
}

CTemplateParser::CTemplateParser(const char* templateTag, const char* contentTag, Core::IMessageLog* log)
    : m_log(log), m_templateTag(templateTag), m_contentTag(contentTag)
{
}

void CTemplateParser::LogMessage(int type, const char* text) const
{
    // Without a log, messages are dropped.
    if (m_log)
    {
        m_log->LogMessage(type, text, 0);
    }
}

bool CTemplateParser::BeginTemplate(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(kIdAttribute);
    if (!id)
    {
        LogMessage(Core::IMessageLog::kError, "id attribute missing in template definition.");
        return false;
    }
    // A taken id is rejected here because CreateTemplate would otherwise replace the existing
    // template.
    if (m_templates.Find(id))
    {
        Core::CCharString text("'");
        text.Append(id, false);
        text.Append("': template already defined.", false);
        LogMessage(Core::IMessageLog::kError, text.GetCString());
        return false;
    }
    CreateTemplate(id, attributes);
    return true;
}

void CTemplateParser::CreateTemplate(const char* id, const IConstNamedAttributes& attributes)
{
    CNamedAttributes defaults(attributes);
    defaults.Remove(kIdAttribute);
    // The root becomes the bottom of the open-node stack. Every element recorded until EndTemplate
    // ends up beneath it.
    auto& root = m_templates.Add(id, std::make_unique<CTemplateRootNode>(id, defaults));
    m_openNodes.push_back(&root);
}

bool CTemplateParser::EndTemplate()
{
    if (!m_openNodes.empty())
    {
        m_openNodes.pop_back();
    }
    // Resetting the flag lets the next template record its own content mark.
    m_contentSeen = false;
    return true;
}

void CTemplateParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    // Template-tag elements are counted even when nothing is being recorded, so EndElement's
    // decrement always has a matching increment.
    if (m_templateTag.GetLength() > 0 && m_templateTag == name)
    {
        ++m_nestingDepth;
    }
    if (m_openNodes.empty())
    {
        return;
    }
    std::unique_ptr<CTemplateNode> node;
    // The content tag is a mark only in the template's own body. Inside a template-tag element
    // nested in that body, m_nestingDepth is above 0 and the tag is recorded as an ordinary
    // element.
    if (m_contentTag.GetLength() > 0 && m_contentTag == name && m_nestingDepth == 0)
    {
        if (!m_contentSeen)
        {
            m_contentSeen = true;
            node = std::make_unique<CTemplateContentNode>(name, attributes);
        }
        else
        {
            Core::CCharString text(m_contentTag);
            text.Append(": cannot be used multiple times within a TEMPLATE", false);
            LogMessage(Core::IMessageLog::kWarning, text.GetCString());
        }
    }
    if (!node)
    {
        node = std::make_unique<CTemplateNode>(name, attributes);
    }
    // The new node becomes the innermost open one, and the matching EndElement pops it.
    m_openNodes.push_back(&m_openNodes.back()->AddChild(std::move(node)));
}

void CTemplateParser::EndElement(const char* name)
{
    // The innermost open node is popped without comparing its name.
    if (!m_openNodes.empty())
    {
        m_openNodes.pop_back();
    }
    if (m_templateTag.GetLength() > 0 && m_templateTag == name)
    {
        --m_nestingDepth;
    }
}

void CTemplateParser::Clear()
{
    // The recorded templates are destroyed, along with the recording state that pointed into them.
    m_templates.Clear();
    m_openNodes.clear();
    m_nestingDepth = 0;
    m_contentSeen = false;
}

} // namespace Zindel::SkinEngine
