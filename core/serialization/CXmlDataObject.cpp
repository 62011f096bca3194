// The XML data object: loading, saving and printing its document.
#include "core/serialization/CXmlDataObject.h"

#include "core/serialization/XmlChecks.h"
#include "core/string/StringFunctions.h"
#include "core/utilities/LargePages.h"

#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Zindel::Serialization
{

namespace
{

// A character reference can name what the writers would have to mend (a surrogate, U+FFFE); such a value
// is mended as they would write it, so that the document prints a text that loads and every value reads
// as a save writes it. The whole value counts: after a reference to U+0000 (an empty one names it) the
// readers see nothing, but the document still prints what follows.
template <class TNode>
void MendValue(TNode& node)
{
    const std::string& value = node.ValueStr();
    if (!IsXmlText(std::string_view(value)))
    {
        node.SetValue(MendXmlText(std::string_view(value)));
    }
}

// Whether TinyXML's file printing would change a text of the element or spread it over lines: it starts a
// new, indented line for every child but a text, and a text beside other children reads that white space
// back as its own; a lone CDATA section (a blank value's) it puts on a line of its own, its end tag at the
// start of the next.
bool NeedsOneLine(const TiXmlElement& element)
{
    if (element.FirstChild() == element.LastChild())
    {
        const TiXmlText* text = element.FirstChild() != nullptr ? element.FirstChild()->ToText() : nullptr;
        return text != nullptr && text->CDATA();
    }
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling())
    {
        const TiXmlText* text = child->ToText();
        if (text != nullptr && !text->CDATA())
        {
            return true;
        }
    }
    return false;
}

// Every element of the document that NeedsOneLine and lies in no other such element.
template <class TNode, class TElement>
std::vector<TElement*> ElementsNeedingOneLine(TNode& document)
{
    std::vector<TElement*> found;
    std::vector<TNode*> pending{&document};
    while (!pending.empty())
    {
        TNode* node = pending.back();
        pending.pop_back();
        for (TNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
        {
            if (TElement* element = child->ToElement())
            {
                if (NeedsOneLine(*element))
                {
                    found.push_back(element);
                }
                else
                {
                    pending.push_back(element);
                }
            }
        }
    }
    return found;
}

// TinyXML's file printing (one node per line, indented by depth), except that an element holding a text
// beside other children (hand-edited: a comment after a value) or a CDATA section is printed on its line as
// one text is, so that each save reads back as it was loaded. TinyXML prints an unknown node as its text in
// angle brackets at the node's place, which is how such an element stands in a copy of the document.
bool PrintDocumentToFile(const TiXmlDocument& document, FILE* file)
{
    if (ElementsNeedingOneLine<const TiXmlNode, const TiXmlElement>(document).empty())
    {
        return document.SaveFile(file);
    }
    TiXmlDocument copy(document);
    for (TiXmlElement* element : ElementsNeedingOneLine<TiXmlNode, TiXmlElement>(copy))
    {
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        element->Accept(&printer);
        TiXmlUnknown printed;
        printed.SetValue(std::string(printer.CStr() + 1, printer.Size() - 2));
        element->Parent()->ReplaceChild(element, printed);
    }
    return copy.SaveFile(file);
}

struct CFileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};

struct CFreer
{
    void operator()(char* block) const { std::free(block); }
};

// PrintDocumentToFile into the file, with every U+FEFF written as its character reference: the parser would
// skip it where a text starts. (The document is parsed as UTF-8, so it never prints a byte order mark.)
bool SaveDocumentToFile(const TiXmlDocument& document, FILE* file)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (memory == nullptr)
    {
        return false;
    }
    const bool printed = PrintDocumentToFile(document, memory);
    // Closing sets the buffer and its size.
    const bool closed = std::fclose(memory) == 0;
    const std::unique_ptr<char, CFreer> owned(buffer);
    if (!printed || !closed || buffer == nullptr)
    {
        return false;
    }
    bool written = true;
    AddWithSkippedCharactersReferenced(
        std::string_view(buffer, size),
        [&](std::string_view piece)
        {
            written = (piece.empty() || std::fwrite(piece.data(), 1, piece.size(), file) == piece.size()) &&
                      written;
        });
    return written;
}

// A new[] copy of what the printer printed, for the caller, with every U+FEFF written as its character
// reference.
char* CopyPrintedText(TiXmlPrinter& printer)
{
    const std::string_view printed(printer.CStr(), printer.Size());
    if (printed.find(kSkippedCharacter) == std::string_view::npos)
    {
        return Core::CreateTextCopy(printer.CStr());
    }
    std::string referenced;
    referenced.reserve(printed.size() + kSkippedCharacterReference.size());
    AddWithSkippedCharactersReferenced(printed, [&](std::string_view piece) { referenced.append(piece); });
    return Core::CreateTextCopy(referenced.c_str());
}

// The line of the byte at offset, from 1, with line ends as the parser counts them: LF, CR LF and a lone CR.
int LineOf(std::string_view text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
    {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
        {
            ++line;
        }
    }
    return line;
}

// "line N: " for a line the parser counted (from 1); nothing without one.
std::string AtLine(int line)
{
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

// Creates a new file beside path under a name that no other writer uses; -1 when it cannot.
int CreateTemporaryFile(const std::string& path, std::string& temporaryPath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporaryPath = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
        {
            return fd;
        }
    }
    return -1;
}

// Reads a whole regular file (not a folder, a device or a pipe, which have no size to read up to);
// false when it cannot be read or is larger than a text can be.
bool ReadRegularFile(const char* path, std::string& content)
{
    // Opened without blocking, so that a pipe cannot stall the call before it is refused.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        return false;
    }
    const std::unique_ptr<FILE, CFileCloser> file(fdopen(fd, "rb"));
    if (file == nullptr)
    {
        close(fd);
        return false;
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > INT_MAX)
    {
        return false;
    }
    content.resize(static_cast<size_t>(status.st_size));
    const size_t read = std::fread(content.data(), 1, content.size(), file.get());
    content.resize(read);
    return !std::ferror(file.get());
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int namingMode)
    : CXmlDocHolder(rootName), CXmlBaseDataObject(GetRootElement(), namingMode)
{
    HoldNewValuesIn(m_heldValues);
}

CXmlDataObject::~CXmlDataObject() = default;

void CXmlDataObject::Unload()
{
    SetCurrentElement(nullptr);
    m_heldValues.Clear();
    GetDocument().Clear();
}

bool CXmlDataObject::TakeParsedDocument()
{
    TiXmlDocument& document = GetDocument();
    TiXmlElement* root = document.RootElement();
    // TinyXML keeps what it parsed before an error; none of it is used.
    if (document.Error() || root == nullptr)
    {
        // The parser calls a text without any node (words, white space) empty.
        m_loadError = document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY
                          ? AtLine(document.ErrorRow()) + "not well-formed XML (" + document.ErrorDesc() + ")"
                          : "the document holds no element";
        Unload();
        return false;
    }
    if (!NormaliseParsedDocument())
    {
        Unload();
        return false;
    }
    SetCurrentElement(root);
    IndexChildren();
    if (GetCurrentElement() == nullptr)
    {
        m_loadError = "the naming mode is unknown";
        return false;
    }
    return true;
}

bool CXmlDataObject::NormaliseParsedDocument()
{
    TiXmlDocument& document = GetDocument();
    const TiXmlNode* const start = document.FirstChild();
    // The first line holding a declaration anywhere but at the start, or 0.
    int misplacedLine = 0;
    std::vector<TiXmlNode*> pending{&document};
    while (!pending.empty())
    {
        TiXmlNode* node = pending.back();
        pending.pop_back();
        TiXmlNode* child = node->FirstChild();
        while (child != nullptr)
        {
            TiXmlNode* next = child->NextSibling();
            if (child->ToDeclaration() != nullptr)
            {
                // Only the document's first node may be one (the parser takes any "<?xml..." for one). Taken
                // out anywhere else, it would join the texts around it into a value the file does not hold.
                if (child != start)
                {
                    const int line = std::max(child->Row(), 1);
                    misplacedLine = misplacedLine == 0 ? line : std::min(misplacedLine, line);
                }
                // It prints its values as they were read, unescaped: ours takes its place.
                node->RemoveChild(child);
            }
            else if (TiXmlText* text = child->ToText())
            {
                MendValue(*text);
            }
            else if (TiXmlElement* element = child->ToElement())
            {
                for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
                     attribute = attribute->Next())
                {
                    MendValue(*attribute);
                }
                pending.push_back(element);
            }
            child = next;
        }
    }
    if (misplacedLine != 0)
    {
        m_loadError = AtLine(misplacedLine) +
                      "not well-formed XML (an XML declaration after the start of the document)";
        return false;
    }
    PutDeclarationFirst();
    return true;
}

bool CXmlDataObject::Parse(const std::string& document)
{
    if (document.empty())
    {
        m_loadError = "the document is empty";
        return false;
    }
    if (const size_t nul = document.find('\0'); nul != std::string::npos)
    {
        m_loadError = AtLine(LineOf(document, nul)) + "a NUL character, which XML text cannot hold";
        return false;
    }
    if (const size_t valid = XmlDocumentTextLength(document); valid < document.size())
    {
        m_loadError = AtLine(LineOf(document, valid)) +
                      "bytes that are not well-formed UTF-8, or U+FEFF, U+FFFE or U+FFFF";
        return false;
    }
    if (!IsWithinXmlDepth(document, kMaxXmlDepth))
    {
        m_loadError = "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
        return false;
    }
    KeepWhiteSpace();
    // Read as the UTF-8 it was checked to be, whatever it declares: in any other encoding the parser
    // cuts a character reference above U+00FF down to one byte.
    GetDocument().Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return TakeParsedDocument();
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    Unload();
    m_loadError.clear();
    std::string document;
    if (path == nullptr)
    {
        m_loadError = "no file given";
        return false;
    }
    if (!ReadRegularFile(path, document))
    {
        m_loadError = std::string(path) + ": the file cannot be read";
        return false;
    }
    // Line ends are read as the parser's own file loading reads them: CR LF and a lone CR become LF.
    std::string normalized;
    normalized.reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i)
    {
        if (document[i] == '\r')
        {
            normalized += '\n';
            if (i + 1 < document.size() && document[i + 1] == '\n')
            {
                ++i;
            }
        }
        else
        {
            normalized += document[i];
        }
    }
    if (!Parse(normalized))
    {
        m_loadError = std::string(path) + ": " + m_loadError;
        return false;
    }
    return true;
}

bool CXmlDataObject::LoadFromText(const char* text, int length)
{
    Unload();
    m_loadError.clear();
    if (text == nullptr || length <= 0)
    {
        m_loadError = "the document is empty";
        return false;
    }
    // A host may count the terminating NUL; a NUL inside the text would hide what follows it.
    std::string document(text, static_cast<size_t>(length));
    while (!document.empty() && document.back() == '\0')
    {
        document.pop_back();
    }
    return Parse(document);
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (path == nullptr || path[0] == '\0' || GetCurrentElement() == nullptr)
    {
        return false;
    }
    const std::string target(path);
    std::string temporaryPath;
    const int fd = CreateTemporaryFile(target, temporaryPath);
    if (fd < 0)
    {
        return false;
    }
    bool written = false;
    {
        std::unique_ptr<FILE, CFileCloser> file(fdopen(fd, "wb"));
        if (file == nullptr)
        {
            close(fd);
        }
        else
        {
            if (const TiXmlNode* declaration = DeclarationBeforeHeldRoot())
            {
                // As the document prints itself to a file: each of its nodes followed by a line end.
                declaration->Print(file.get(), 0);
                written = std::fputc('\n', file.get()) != EOF && m_heldValues.Print(file.get(), true) &&
                          std::fputc('\n', file.get()) != EOF;
            }
            else
            {
                m_heldValues.Materialize();
                written = SaveDocumentToFile(GetDocument(), file.get());
            }
            written = written && std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
            // Closing can still report a failed write.
            written = std::fclose(file.release()) == 0 && written;
        }
    }
    if (!written || std::rename(temporaryPath.c_str(), target.c_str()) != 0)
    {
        std::remove(temporaryPath.c_str());
        return false;
    }
    return true;
}

bool CXmlDataObject::SaveToText(char*& text) const
{
    if (GetCurrentElement() == nullptr)
    {
        return false;
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    if (const TiXmlNode* declaration = DeclarationBeforeHeldRoot())
    {
        // Printed straight into the text the caller gets, sized first, so it is written once.
        declaration->Accept(&printer);
        const size_t size = printer.Size() + m_heldValues.PrintedSize(false);
        // Not zeroed first: every character is printed once.
        std::unique_ptr<char[]> printed(new char[size + 1]);
        CoreUtilities::AdviseLargePages(printed.get(), size + 1);
        std::memcpy(printed.get(), printer.CStr(), printer.Size());
        m_heldValues.Print(printed.get() + printer.Size(), false);
        printed[size] = '\0';
        text = printed.release();
        return true;
    }
    m_heldValues.Materialize();
    if (!GetDocument().Accept(&printer))
    {
        return false;
    }
    text = CopyPrintedText(printer);
    return true;
}

const TiXmlNode* CXmlDataObject::DeclarationBeforeHeldRoot() const
{
    const TiXmlNode* declaration = GetDocument().FirstChild();
    const TiXmlElement* root = GetCurrentElement();
    if (!m_heldValues.IsActive() || declaration == nullptr || declaration->ToDeclaration() == nullptr ||
        root == nullptr || declaration->NextSibling() != root || root->NextSibling() != nullptr ||
        root->FirstChild() != nullptr || root->FirstAttribute() != nullptr)
    {
        return nullptr;
    }
    return declaration;
}

} // namespace Zindel::Serialization
