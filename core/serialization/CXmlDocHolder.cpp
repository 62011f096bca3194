// The holder of one TinyXML document.
#include "core/serialization/CXmlDocHolder.h"

#include "core/serialization/XmlChecks.h"

#include <tinyxml.h>

namespace Zindel::Serialization
{

void CXmlDocHolder::KeepWhiteSpace()
{
    // A function-local static sets the flag once, before any thread parses with it.
    static const bool kept = []
    {
        TiXmlBase::SetCondenseWhiteSpace(false);
        return true;
    }();
    (void)kept;
}

CXmlDocHolder::CXmlDocHolder(const char* rootName) : m_document(std::make_unique<TiXmlDocument>())
{
    KeepWhiteSpace();
    PutDeclarationFirst();
    if (IsXmlName(rootName))
    {
        m_document->LinkEndChild(std::make_unique<TiXmlElement>(rootName).release());
    }
}

CXmlDocHolder::~CXmlDocHolder() = default;

void CXmlDocHolder::PutDeclarationFirst()
{
    // The document takes its nodes over.
    auto declaration = std::make_unique<TiXmlDeclaration>("1.0", "utf-8", "");
    if (TiXmlNode* first = m_document->FirstChild())
    {
        m_document->InsertBeforeChild(first, *declaration);
    }
    else
    {
        m_document->LinkEndChild(declaration.release());
    }
}

TiXmlElement* CXmlDocHolder::GetRootElement() const
{
    return m_document->RootElement();
}

} // namespace Zindel::Serialization
