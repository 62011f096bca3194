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

// The play state of one recorded element.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(IParserElementHandler& handler, const CTemplateNode& node);
    virtual ~CParsedTemplateNodeInstance() = default;
    // Plays on; true when the element's end was sent, false when it stopped at an inner-content mark.
    virtual bool Step(const Containers::CNamedAttributes& parameters);

protected:
    // Plays children until one stops; true when none is active any more.
    bool PlayChildren(const Containers::CNamedAttributes& parameters);

    IParserElementHandler* m_handler;
    const CTemplateNode* m_node;
    size_t m_nextChild = 0;
    std::unique_ptr<CParsedTemplateNodeInstance> m_activeChild;
    bool m_started = false;
};

// The inner-content mark: sends nothing and finishes at its first step.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
    bool Step(const Containers::CNamedAttributes& parameters) override;
};

class CTemplateRootNode;

class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(IParserElementHandler& handler, CTemplateRootNode& root,
                                    const Containers::IConstNamedAttributes& attributes);
    bool Step(const Containers::CNamedAttributes& parameters) override;
    // Counted as a running play of the template, so that a template that instantiates itself after its
    // mark meets the same recursion limit as one that does so before it.
    bool Resume() override;

private:
    CTemplateRootNode* m_template;
    Containers::CNamedAttributes m_parameters;
};

// One recorded element with its attributes as they arrived and its children in document order.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    ~CTemplateNode() override = default;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // Creates and plays the element's instance; null when it finished, else the instance that stopped.
    virtual std::unique_ptr<CParsedTemplateNodeInstance>
    CreateNodeInstance(const Containers::CNamedAttributes& parameters, IParserElementHandler& handler) const;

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
    std::unique_ptr<CParsedTemplateNodeInstance>
    CreateNodeInstance(const Containers::CNamedAttributes& parameters,
                       IParserElementHandler& handler) const override;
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

private:
    friend class CParsedTemplateRootNodeInstance;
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
