// Recording element trees as templates and playing them back, with parameters, to an element handler.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/log/IMessageLog.h"
#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"
#include "skin/document/IParserElementHandler.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zindel::SkinEngine
{

// A running play of a template that stopped at its inner-content mark.
class IParsedTemplateInstance
{
public:
    // Plays what follows the mark; true when the play finished.
    virtual bool Resume() = 0;
    virtual ~IParsedTemplateInstance() = default;
};

class IParsedTemplate
{
public:
    // Plays the template with the element's attributes over its defaults. Null when the play finished;
    // else the instance that stopped at the inner-content mark, which the caller resumes and destroys.
    virtual std::unique_ptr<IParsedTemplateInstance>
    CreateInstance(const Containers::IConstNamedAttributes& attributes, IParserElementHandler& handler) = 0;
    // How many plays of this template are running right now, nested in each other.
    virtual int GetInstanceCount() const = 0;
    virtual ~IParsedTemplate() = default;
};

class CTemplateNode;
class CTemplateRootNode;

// A play of a template: its elements one event at a time, from a stack of the elements open in it, so
// that a body nested however deep plays without recursion.
class CParsedTemplateRootNodeInstance : public IParsedTemplateInstance
{
public:
    enum class EEvent
    {
        // An element starts: GetName and GetAttributes describe it until the next call.
        kStart,
        // An element ends: GetName names it until the next call.
        kEnd,
        // The play stopped at the inner-content mark; the next call goes on after it.
        kMark,
        // Nothing more to play.
        kFinished,
    };

    // The element's attributes become the parameters, over the template's defaults.
    CParsedTemplateRootNodeInstance(IParserElementHandler& handler, CTemplateRootNode& root,
                                    const Containers::IConstNamedAttributes& attributes);
    // The next event of the play, with the parameters replaced in the attributes of a start.
    EEvent Next();
    // From now on the play gives only the ends of the elements it started and did not end, innermost
    // first, then kFinished.
    void Stop() { m_stopping = true; }
    const char* GetName() const { return m_name; }
    Containers::INamedAttributes& GetAttributes() { return m_attributes; }
    CTemplateRootNode& GetTemplate() const { return *m_template; }
    // Plays to the handler given at construction up to the mark or the end; counted as a running play
    // of the template, so that a template that instantiates itself after its mark meets the same
    // recursion limit as one that does so before it.
    bool Resume() override;

private:
    // An element being played and the next of its children to play.
    struct CFrame
    {
        const CTemplateNode* node;
        size_t nextChild;
    };

    IParserElementHandler* m_handler;
    CTemplateRootNode* m_template;
    Containers::CNamedAttributes m_parameters;
    // The root first, then the elements started and not ended yet.
    std::vector<CFrame> m_frames;
    const char* m_name = "";
    Containers::CNamedAttributes m_attributes;
    bool m_stopping = false;
};

// One recorded element with its attributes as they arrived and its children in document order.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Takes the tree apart without recursion: a recorded body may nest as deep as the reader allows.
    ~CTemplateNode() override;
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // True for the inner-content mark, where a play stops.
    virtual bool IsContentMark() const { return false; }

    const Core::CCharString& GetName() const { return m_name; }
    const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
    const std::vector<std::unique_ptr<CTemplateNode>>& GetChildren() const { return m_children; }
    CTemplateNode& AddChild(std::unique_ptr<CTemplateNode> child);

protected:
    Core::CCharString m_name;
    Containers::CNamedAttributes m_attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_children;
};

class CTemplateContentNode : public CTemplateNode
{
public:
    using CTemplateNode::CTemplateNode;
    bool IsContentMark() const override { return true; }
};

// A whole template: named by its id, its attributes are the parameter defaults.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate
{
public:
    using CTemplateNode::CTemplateNode;
    std::unique_ptr<IParsedTemplateInstance>
    CreateInstance(const Containers::IConstNamedAttributes& attributes,
                   IParserElementHandler& handler) override;
    int GetInstanceCount() const override { return m_instanceCount; }
    // Counts a play that a caller runs itself, event by event (delta 1 when it starts, -1 when it ends).
    void CountPlay(int delta) { m_instanceCount += delta; }

private:
    int m_instanceCount = 0;
};

class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
    // Null when absent.
    virtual IParsedTemplate* GetTemplate(const char* id) = 0;
    // Removes the template and hands it to the caller; null when absent.
    virtual std::unique_ptr<IParsedTemplate> DetachTemplate(const char* id) = 0;
};

class CTemplateParser
{
public:
    // Templates by id, compared exactly. Serialized in the order of their ids' bytes.
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        IParsedTemplate* GetTemplate(const char* id) override;
        std::unique_ptr<IParsedTemplate> DetachTemplate(const char* id) override;
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Adds the stored templates whose ids are not present yet.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        CTemplateRootNode* Find(const char* id) const;
        CTemplateRootNode& Add(const char* id, std::unique_ptr<CTemplateRootNode> root);
        void Clear() { m_templates.clear(); }
        int GetCount() const { return static_cast<int>(m_templates.size()); }

    private:
        std::unordered_map<std::string, std::unique_ptr<CTemplateRootNode>> m_templates;
    };

    // Null tags count as empty; an empty tag matches no element name.
    CTemplateParser(const char* templateTag, const char* contentTag, Core::IMessageLog* log);

    // Starts recording the template named by the "id" attribute. False for a missing or taken id
    // (then nothing is recorded).
    bool BeginTemplate(const Containers::IConstNamedAttributes& attributes);
    // Always true.
    bool EndTemplate();
    void StartElement(const char* name, const Containers::IConstNamedAttributes& attributes);
    void EndElement(const char* name);
    void CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);
    void Clear();

    CTemplatesMap& GetTemplates() { return m_templates; }
    // The elements still open in the template being recorded, its root included.
    int GetOpenNodeCount() const { return static_cast<int>(m_openNodes.size()); }
    // Template-tag elements open inside the recorded body.
    int GetNestingDepth() const { return m_nestingDepth; }

private:
    void LogMessage(int type, const char* text) const;

    CTemplatesMap m_templates;
    Core::IMessageLog* m_log;
    std::vector<CTemplateNode*> m_openNodes;
    Core::CCharString m_templateTag;
    Core::CCharString m_contentTag;
    bool m_contentSeen = false;
    int m_nestingDepth = 0;
};

} // namespace Zindel::SkinEngine
