// Values written into a new document, held in one flat table until the document is printed or they are
// needed as TinyXML nodes.
#pragma once

#include "core/utilities/LargePages.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;
class TiXmlText;

namespace Zindel::Serialization
{

// The attribute that holds a value's name where elements are named after their type.
inline constexpr const char* kXmlNameAttribute = "name";

// The content of a document's root element while it is only written to: objects and values as rows of
// one table and their texts in one buffer, a few dozen bytes a value where TinyXML's nodes take hundreds
// (and as many heap blocks). It prints exactly as TinyXML would print the same nodes, and turns into those
// nodes (Materialize) as soon as anything but appending new names and printing is asked of it.
class CXmlPendingValues
{
public:
    using TNode = uint32_t;
    static constexpr TNode kNoNode = UINT32_MAX;
    // The object standing for the root element's content.
    static constexpr TNode kRoot = 0;

    enum class EKind : uint8_t
    {
        // An attribute of the object (the naming mode that stores values as attributes).
        kAttribute,
        // A child element holding a text.
        kValue,
        // A child element holding values.
        kObject,
    };

    CXmlPendingValues() = default;
    CXmlPendingValues(const CXmlPendingValues&) = delete;
    CXmlPendingValues& operator=(const CXmlPendingValues&) = delete;

    // Holds the content of the root element from here on; the element must have no content.
    void Start(TiXmlElement& root);
    // Back to holding nothing, as after Materialize.
    void Clear();
    // Whether it holds the root element's content (started, and not materialized since).
    bool IsActive() const { return m_root != nullptr; }

    // Appends a child after `after` (kNoNode: the object's first) and returns it; kNoNode when the table
    // cannot hold it. typedName is the value of the name attribute, or null for none.
    TNode Append(TNode object, TNode after, EKind kind, std::string_view tag, const char* typedName,
                 std::string_view text);
    // The text a child is found by: its name attribute when it has one, else its tag.
    const char* KeyOf(TNode node) const;
    TNode FirstChild(TNode object) const { return m_nodes[object].textOrFirst; }
    TNode NextSibling(TNode node) const { return m_nodes[node].next; }

    // Builds the nodes under the root element and stops holding them; ElementOf then finds each object's
    // element. Nothing happens when it is not active.
    void Materialize();
    // The element an object became, or null.
    TiXmlElement* ElementOf(TNode object) const;

    // The root element with the content, as TinyXML prints it: on one line without white space between
    // nodes, or (indented) one node per line, four spaces per depth, as a document's file.
    size_t PrintedSize(bool indented) const;
    // Writes exactly PrintedSize characters, without a terminating NUL.
    void Print(char* out, bool indented) const;
    bool Print(FILE* file, bool indented) const;

    // Appends a new element of the tag, with the attribute name = typedName when typedName is not null.
    static TiXmlElement* AppendElement(TiXmlElement& parent, const char* tag, const char* typedName);
    // A new text node for a value's element (the caller takes it over): a CDATA section for a blank text,
    // which the parser would drop as plain text (IsBlankXmlText).
    static TiXmlText* NewValueText(const char* text);

private:
    // Sixteen bytes: a million rows are a table of 16 MB.
    struct SNode
    {
        // The tag, followed by the name attribute's value when the node has one.
        uint32_t tag = 0;
        // A value's text, or an object's first child.
        uint32_t textOrFirst = kNoNode;
        TNode next = kNoNode;
        EKind kind = EKind::kObject;
        bool typed = false;
    };

    const char* TextAt(uint32_t offset) const { return m_chars.data() + offset; }
    // The value of the name attribute, or null.
    const char* TypedNameOf(const SNode& node) const;
    // The offset of a copy of the text in the buffer, or kNoNode when the buffer cannot grow so far.
    uint32_t Store(std::string_view text);
    void MaterializeChildren(TNode object, TiXmlElement& element);
    template <class TSink>
    void PrintObject(TSink& sink, TNode object, const char* tag, const char* typedName, int depth,
                     bool indented) const;
    template <class TSink>
    void PrintDocumentRoot(TSink& sink, bool indented) const;

    TiXmlElement* m_root = nullptr;
    std::vector<SNode, CoreUtilities::TLargePageAllocator<SNode>> m_nodes;
    std::vector<char, CoreUtilities::TLargePageAllocator<char>> m_chars;
    // After Materialize: the element of each object, by row.
    std::vector<TiXmlElement*> m_elements;
};

} // namespace Zindel::Serialization
