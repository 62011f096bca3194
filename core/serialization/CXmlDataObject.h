// The XML data object: a document of named values that loads from and saves to files and texts.
#pragma once

#include "core/serialization/CXmlBaseDataObject.h"
#include "core/serialization/CXmlDocHolder.h"

#include <string>

class TiXmlNode;

namespace Zindel::Serialization
{

// The data stream over the root element of its own document. Everything persistent leaves the
// process through it; the system's own files use naming mode 0.
class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject
{
public:
    CXmlDataObject(const char* rootName, int namingMode);
    ~CXmlDataObject() override;

    // Replace the whole document by the parsed one and read from its first element, whatever its
    // tag. A missing or unreadable file (or one that is not a regular file), a text that is not
    // well-formed UTF-8 (IsXmlDocumentText), is not well-formed XML (as is an XML declaration anywhere
    // but as the document's first node) or nests elements deeper than 1000 levels, or a document
    // without an element fail: the document is then empty, every read and write fails until a load
    // succeeds, and GetLoadError says why. The declaration read is replaced by the writers', and a
    // value that character references make something the writers would mend is read mended.
    bool LoadFromFile(const char* path);
    // Parses exactly length bytes; NULs may only end the text.
    bool LoadFromText(const char* text, int length);
    // The document with one node per line, indented by depth (an element holding a text beside other
    // nodes on one line, as read, so that its text reads back unchanged). The file is written under a
    // temporary name beside it and renamed over the old one, so an existing file is never left half-written;
    // false when it cannot be written or the document has no element.
    bool SaveToFile(const char* path) const;
    // The document as one line without white space between nodes, in a new[] text the caller frees
    // with delete[]; false (text unchanged) when the document has no element.
    bool SaveToText(char*& text) const;

    // Why the last load failed, for a person: the file's path (for a file), the line where the text stops
    // being readable when there is one, and what is there. Empty after a load that succeeded.
    const std::string& GetLoadError() const { return m_loadError; }

private:
    // Empties the document and leaves the view without an element.
    void Unload();
    // Parses the text unless it holds a NUL or nests deeper than the parser can follow.
    bool Parse(const std::string& document);
    // Makes the parsed document's first element current, or empties it after a failure.
    bool TakeParsedDocument();
    // Puts the writers' own declaration in place of the parsed one, and mends every text and attribute
    // value that is not an XML text (MendXmlText); false (with the load error) for a declaration anywhere
    // but as the document's first node.
    bool NormaliseParsedDocument();
    // The document's declaration when the document is that and its root element with held content only,
    // which the held values then print; else null.
    const TiXmlNode* DeclarationBeforeHeldRoot() const;

    // What a new document's writes put in its root element, until anything else is asked of it.
    mutable CXmlPendingValues m_heldValues;
    std::string m_loadError;
};

} // namespace Zindel::Serialization
