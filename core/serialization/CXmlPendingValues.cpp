// Values written into a new document, held in one flat table until printed or needed as nodes.
#include "core/serialization/CXmlPendingValues.h"

#include "core/serialization/XmlChecks.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace Zindel::Serialization
{

namespace
{

// Counts what a print would write.
struct CCountingSink
{
    void Add(const char* /*text*/, size_t length) { size += length; }
    size_t size = 0;
};

struct CBufferSink
{
    void Add(const char* text, size_t length)
    {
        std::memcpy(out, text, length);
        out += length;
    }
    char* out;
};

// Gathers small writes into blocks, so that a million values are not a million calls into the file.
class CFileSink
{
public:
    explicit CFileSink(FILE* file) : m_file(file) {}
    void Add(const char* text, size_t length)
    {
        if (m_used + length > sizeof(m_block))
        {
            Flush();
        }
        if (length > sizeof(m_block))
        {
            m_written = std::fwrite(text, 1, length, m_file) == length && m_written;
            return;
        }
        std::memcpy(m_block + m_used, text, length);
        m_used += length;
    }
    bool Flush()
    {
        m_written = std::fwrite(m_block, 1, m_used, m_file) == m_used && m_written;
        m_used = 0;
        return m_written;
    }

private:
    FILE* m_file;
    char m_block[1 << 16];
    size_t m_used = 0;
    bool m_written = true;
};

template <class TSink>
void Add(TSink& sink, const char* text)
{
    sink.Add(text, std::strlen(text));
}

template <class TSink>
void AddIndent(TSink& sink, int depth, bool indented)
{
    for (int i = 0; indented && i < depth; ++i)
    {
        sink.Add("    ", 4);
    }
}

// The text as TinyXML escapes it, with U+FEFF as its character reference as the document's printing has
// it (AddWithSkippedCharactersReferenced); most texts need neither and are copied as they are.
template <class TSink>
void AddEncoded(TSink& sink, const char* text)
{
    const char* end = text;
    for (; *end != '\0'; ++end)
    {
        const auto c = static_cast<unsigned char>(*end);
        if (c < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == 0xEF)
        {
            break;
        }
    }
    if (*end == '\0')
    {
        sink.Add(text, static_cast<size_t>(end - text));
        return;
    }
    std::string encoded;
    TiXmlBase::EncodeString(text, &encoded);
    AddWithSkippedCharactersReferenced(encoded, [&sink](std::string_view piece)
                                       { sink.Add(piece.data(), piece.size()); });
}

// A value's text inside its element: escaped, or for a blank text (which goes into a CDATA section) as it is.
template <class TSink>
void AddValueText(TSink& sink, const char* text)
{
    if (!IsBlankXmlText(text))
    {
        AddEncoded(sink, text);
        return;
    }
    sink.Add("<![CDATA[", 9);
    Add(sink, text);
    sink.Add("]]>", 3);
}

// An attribute as TinyXML prints it: in double quotes, or in single ones when the value holds a double.
template <class TSink>
void AddAttribute(TSink& sink, const char* name, const char* value)
{
    const char* quote = std::strchr(value, '"') == nullptr ? "\"" : "'";
    sink.Add(" ", 1);
    AddEncoded(sink, name);
    sink.Add("=", 1);
    Add(sink, quote);
    AddEncoded(sink, value);
    Add(sink, quote);
}

} // namespace

void CXmlPendingValues::Start(TiXmlElement& root)
{
    Clear();
    m_root = &root;
    m_nodes.emplace_back();
}

void CXmlPendingValues::Clear()
{
    m_root = nullptr;
    // Swapped out rather than cleared, so that their memory goes too.
    decltype(m_nodes)().swap(m_nodes);
    decltype(m_chars)().swap(m_chars);
    decltype(m_elements)().swap(m_elements);
}

uint32_t CXmlPendingValues::Store(std::string_view text)
{
    if (m_chars.size() + text.size() + 1 >= kNoNode)
    {
        return kNoNode;
    }
    const auto offset = static_cast<uint32_t>(m_chars.size());
    m_chars.insert(m_chars.end(), text.begin(), text.end());
    m_chars.push_back('\0');
    return offset;
}

const char* CXmlPendingValues::TypedNameOf(const SNode& node) const
{
    if (!node.typed)
    {
        return nullptr;
    }
    const char* tag = TextAt(node.tag);
    return tag + std::strlen(tag) + 1;
}

CXmlPendingValues::TNode CXmlPendingValues::Append(TNode object, TNode after, EKind kind,
                                                   std::string_view tag, const char* typedName,
                                                   std::string_view text)
{
    if (!IsActive() || m_nodes.size() >= kNoNode - 1)
    {
        return kNoNode;
    }
    SNode node;
    node.kind = kind;
    node.typed = typedName != nullptr;
    node.tag = Store(tag);
    if (node.tag == kNoNode || (node.typed && Store(typedName) == kNoNode))
    {
        return kNoNode;
    }
    if (kind != EKind::kObject)
    {
        node.textOrFirst = Store(text);
        if (node.textOrFirst == kNoNode)
        {
            return kNoNode;
        }
    }
    const auto index = static_cast<TNode>(m_nodes.size());
    m_nodes.push_back(node);
    (after == kNoNode ? m_nodes[object].textOrFirst : m_nodes[after].next) = index;
    return index;
}

const char* CXmlPendingValues::KeyOf(TNode node) const
{
    const SNode& entry = m_nodes[node];
    return entry.typed ? TypedNameOf(entry) : TextAt(entry.tag);
}

TiXmlText* CXmlPendingValues::NewValueText(const char* text)
{
    auto node = std::make_unique<TiXmlText>(text);
    node->SetCDATA(IsBlankXmlText(text));
    return node.release();
}

TiXmlElement* CXmlPendingValues::AppendElement(TiXmlElement& parent, const char* tag, const char* typedName)
{
    auto element = std::make_unique<TiXmlElement>(tag);
    if (typedName != nullptr)
    {
        element->SetAttribute(kXmlNameAttribute, typedName);
    }
    // The parent takes the element over.
    return parent.LinkEndChild(element.release())->ToElement();
}

void CXmlPendingValues::Materialize()
{
    if (!IsActive())
    {
        return;
    }
    TiXmlElement* root = m_root;
    m_root = nullptr;
    m_elements.assign(m_nodes.size(), nullptr);
    MaterializeChildren(kRoot, *root);
    decltype(m_nodes)().swap(m_nodes);
    decltype(m_chars)().swap(m_chars);
}

void CXmlPendingValues::MaterializeChildren(TNode object, TiXmlElement& element)
{
    m_elements[object] = &element;
    for (TNode child = FirstChild(object); child != kNoNode; child = NextSibling(child))
    {
        const SNode& node = m_nodes[child];
        const char* typedName = TypedNameOf(node);
        switch (node.kind)
        {
        case EKind::kAttribute:
            element.SetAttribute(TextAt(node.tag), TextAt(node.textOrFirst));
            break;
        case EKind::kValue:
            AppendElement(element, TextAt(node.tag), typedName)
                ->LinkEndChild(NewValueText(TextAt(node.textOrFirst)));
            break;
        case EKind::kObject:
            MaterializeChildren(child, *AppendElement(element, TextAt(node.tag), typedName));
            break;
        }
    }
}

TiXmlElement* CXmlPendingValues::ElementOf(TNode object) const
{
    return object < m_elements.size() ? m_elements[object] : nullptr;
}

// The same characters as the document's printing (CXmlDataObject: TinyXML's, with U+FEFF referenced and a
// CDATA section kept on its element's line), indented or as a stream, would write for the nodes Materialize
// builds: an element without children as "<tag />", one with a text only on one line.
template <class TSink>
void CXmlPendingValues::PrintObject(TSink& sink, TNode object, const char* tag, const char* typedName,
                                    int depth, bool indented) const
{
    AddIndent(sink, depth, indented);
    sink.Add("<", 1);
    Add(sink, tag);
    if (typedName != nullptr)
    {
        AddAttribute(sink, kXmlNameAttribute, typedName);
    }
    bool hasElements = false;
    for (TNode child = FirstChild(object); child != kNoNode; child = NextSibling(child))
    {
        const SNode& node = m_nodes[child];
        if (node.kind == EKind::kAttribute)
        {
            AddAttribute(sink, TextAt(node.tag), TextAt(node.textOrFirst));
        }
        else
        {
            hasElements = true;
        }
    }
    if (!hasElements)
    {
        sink.Add(" />", 3);
        return;
    }
    sink.Add(">", 1);
    for (TNode child = FirstChild(object); child != kNoNode; child = NextSibling(child))
    {
        const SNode& node = m_nodes[child];
        const char* childName = TypedNameOf(node);
        if (node.kind == EKind::kAttribute)
        {
            continue;
        }
        if (indented)
        {
            sink.Add("\n", 1);
        }
        if (node.kind == EKind::kObject)
        {
            PrintObject(sink, child, TextAt(node.tag), childName, depth + 1, indented);
            continue;
        }
        AddIndent(sink, depth + 1, indented);
        sink.Add("<", 1);
        Add(sink, TextAt(node.tag));
        if (childName != nullptr)
        {
            AddAttribute(sink, kXmlNameAttribute, childName);
        }
        sink.Add(">", 1);
        AddValueText(sink, TextAt(node.textOrFirst));
        sink.Add("</", 2);
        Add(sink, TextAt(node.tag));
        sink.Add(">", 1);
    }
    if (indented)
    {
        sink.Add("\n", 1);
        AddIndent(sink, depth, indented);
    }
    sink.Add("</", 2);
    Add(sink, tag);
    sink.Add(">", 1);
}

template <class TSink>
void CXmlPendingValues::PrintDocumentRoot(TSink& sink, bool indented) const
{
    if (IsActive())
    {
        PrintObject(sink, kRoot, m_root->Value(), nullptr, 0, indented);
    }
}

size_t CXmlPendingValues::PrintedSize(bool indented) const
{
    CCountingSink sink;
    PrintDocumentRoot(sink, indented);
    return sink.size;
}

void CXmlPendingValues::Print(char* out, bool indented) const
{
    CBufferSink sink{out};
    PrintDocumentRoot(sink, indented);
}

bool CXmlPendingValues::Print(FILE* file, bool indented) const
{
    // Too large for the stack of a thread with a small one.
    const auto sink = std::make_unique<CFileSink>(file);
    PrintDocumentRoot(*sink, indented);
    return sink->Flush();
}

} // namespace Zindel::Serialization
