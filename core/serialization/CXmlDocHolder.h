// The holder of one TinyXML document: an XML declaration and a root element.
#pragma once

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace Zindel::Serialization
{

class CXmlDocHolder
{
public:
    // The declaration (version "1.0", encoding "utf-8") and an empty root element of the given tag.
    // A root name that is not an XML name gives no root element: the document could not be read back.
    explicit CXmlDocHolder(const char* rootName);
    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;
    ~CXmlDocHolder();

protected:
    TiXmlDocument& GetDocument() const { return *m_document; }
    // The document's first element, or null.
    TiXmlElement* GetRootElement() const;
    // Puts the writers' declaration (version "1.0", encoding "utf-8") before every other node.
    void PutDeclarationFirst();

    // Texts keep their leading, trailing and repeated spaces through a save and a load. TinyXML keeps
    // this setting process-wide; it is set once, before the first document is built or parsed.
    static void KeepWhiteSpace();

private:
    std::unique_ptr<TiXmlDocument> m_document;
};

} // namespace Zindel::Serialization
