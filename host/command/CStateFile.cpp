// Writing and reading a unit's class-info state as text.
#include "host/command/CStateFile.h"
#include "host/command/CPendingFile.h"
#include "host/editor/NumberText.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Zindel::Host
{

namespace
{

// Converts a CoreFoundation dictionary to and from a line-based text form and stores that text in
// a file. ToText walks the dictionary's entries, formats each value with FormatValue, and escapes
// keys and bytes with Quote; any entry it cannot represent goes into leftOut instead of the text.
// FromText checks the header line, skips blank and '#' lines, and passes every other line to
// ReadEntry. ReadEntry reads a quoted key with a CEntryReader and then the type and value with
// ReadValue, filling a new mutable dictionary. Save writes ToText's result through a CPendingFile
// and commits it only after the write succeeds; Load reads at most kMaxFileSize bytes and prefixes
// any error with the path.
constexpr char kHexDigits[] = "0123456789abcdef";

// Backslash and double quote get a backslash, newline and tab become \n and \t, printable ASCII
// stays as it is, and every other byte becomes \x with two lowercase hex digits, so the result
// never spans lines; for example, byte 0xC3 becomes \xc3 and the text a"b becomes "a\"b" with the
// surrounding quotes.
std::string Quote(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string quoted = "\"";
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char byte = bytes[i];
        if (byte == '\\' || byte == '"')
        {
            quoted += {'\\', static_cast<char>(byte)};
        }
        else if (byte == '\n')
        {
            quoted += "\\n";
        }
        else if (byte == '\t')
        {
            quoted += "\\t";
        }
        else if (byte >= 0x20 && byte < 0x7F)
        {
            quoted += static_cast<char>(byte);
        }
        else
        {
            // The high nibble then the low nibble index the digit table, so 0xC3 gives 'c' then
            // '3'.
            quoted += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        }
    }
    return quoted + "\"";
}

std::string Quote(const std::string& text)
{
    return Quote(text.data(), text.size());
}

// The entry's type and value as the file writes them; false for a value the file cannot hold.
bool FormatValue(CFTypeRef value, std::string& entry)
{
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFNumberGetTypeID())
    {
        const auto number = static_cast<CFNumberRef>(value);
        // A non-finite real still fills the entry, but returning false makes ToText leave it out.
        if (CFNumberIsFloatType(number))
        {
            double real = 0;
            CFNumberGetValue(number, kCFNumberFloat64Type, &real);
            entry = "real " + FormatNumber(real);
            return std::isfinite(real);
        }
        SInt64 integer = 0;
        CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
        entry = "int " + std::to_string(integer);
        return true;
    }
    if (type == CFStringGetTypeID())
    {
        // CFStringGetCStringPtr may return null when the string has no direct UTF-8 buffer; such a
        // value is then left out rather than converted.
        const char* text = CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingUTF8);
        entry = "string " + Quote(text ? text : "");
        return text != nullptr;
    }
    if (type == CFDataGetTypeID())
    {
        const auto data = static_cast<CFDataRef>(value);
        // Data bytes go through Quote as they are, so any binary byte comes out as \xHH.
        entry = "data " + Quote(CFDataGetBytePtr(data), static_cast<size_t>(CFDataGetLength(data)));
        return true;
    }
    return false;
}

// Accepts both letter cases and returns -1 for anything else, which lets ReadQuoted reject a \x
// that lacks two digits.
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    return -1;
}

// One entry line, read from left to right.
class CEntryReader
{
public:
    // Holds only a view, so the line's characters must outlive the reader.
    explicit CEntryReader(std::string_view line) : m_line(line) {}

    // Skips blanks first, so trailing spaces or tabs after a value still count as the end.
    bool AtEnd()
    {
        SkipBlanks();
        return m_at == m_line.size();
    }

    // Reads up to the next space or tab; at the end of the line it returns an empty view, which
    // ReadValue reports as a missing type or a bad number.
    std::string_view ReadWord()
    {
        SkipBlanks();
        const size_t start = m_at;
        while (m_at < m_line.size() && m_line[m_at] != ' ' && m_line[m_at] != '\t')
        {
            ++m_at;
        }
        return m_line.substr(start, m_at - start);
    }

    // Reads from the opening quote to the closing one and undoes Quote's escapes into raw bytes,
    // leaving the cursor just past the closing quote; `what` names the item in error messages. Raw
    // bytes from 0x80 up are accepted unescaped.
    bool ReadQuoted(const char* what, std::string& bytes, std::string& error)
    {
        SkipBlanks();
        bytes.clear();
        if (m_at == m_line.size() || m_line[m_at] != '"')
        {
            error = std::string(what) + " must be in double quotes";
            return false;
        }
        for (++m_at; m_at < m_line.size(); ++m_at)
        {
            const char c = m_line[m_at];
            if (c == '"')
            {
                ++m_at;
                return true;
            }
            // The cast keeps bytes from 0x80 up, such as UTF-8 sequences, from counting as control
            // characters when char is signed.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            {
                error = std::string(what) + " holds a control character; write it as \\xHH";
                return false;
            }
            if (c != '\\')
            {
                bytes += c;
                continue;
            }
            // A backslash as the last character ends the loop and gives the "no closing quote"
            // error.
            if (++m_at == m_line.size())
            {
                break;
            }
            switch (m_line[m_at])
            {
            case '\\':
            case '"':
                bytes += m_line[m_at];
                break;
            case 'n':
                bytes += '\n';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'x':
            {
                // Each digit position is bounds-checked first, so a \x near the end of the line
                // yields -1 instead of reading past the view; in \x4" the quote gives -1.
                const int high = m_at + 1 < m_line.size() ? HexValue(m_line[m_at + 1]) : -1;
                const int low = m_at + 2 < m_line.size() ? HexValue(m_line[m_at + 2]) : -1;
                if (high < 0 || low < 0)
                {
                    error = std::string(what) + " has \\x without two hex digits";
                    return false;
                }
                // For \x7f this is 7*16+15 = 127; adding 2 leaves the cursor on the second digit,
                // and the loop's increment moves past it.
                bytes += static_cast<char>(high * 16 + low);
                m_at += 2;
                break;
            }
            default:
                error = std::string(what) + " has an unknown escape \\" + m_line[m_at];
                return false;
            }
        }
        error = std::string(what) + " has no closing quote";
        return false;
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_line.size() && (m_line[m_at] == ' ' || m_line[m_at] == '\t'))
        {
            ++m_at;
        }
    }

    std::string_view m_line;
    // Index of the next unread character in the line.
    size_t m_at = 0;
};

// CFStringCreateWithBytes returns null for bytes it cannot decode as UTF-8; callers wrap the
// result in a CCFObject and test it.
CFStringRef CreateString(const std::string& bytes)
{
    return CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()),
                                   static_cast<CFIndex>(bytes.size()), kCFStringEncodingUTF8);
}

// The value of one entry, owned by the caller; empty with a reason in `error`.
CCFObject ReadValue(CEntryReader& reader, std::string& error)
{
    const std::string_view type = reader.ReadWord();
    if (type == "int")
    {
        long long integer = 0;
        const std::string_view word = reader.ReadWord();
        if (!ParseInteger(word, integer))
        {
            error = "\"" + std::string(word) + "\" is not an integer";
            return {};
        }
        // Moves the parsed long long into the SInt64 that CFNumberCreate is told to read.
        const SInt64 value = integer;
        return CCFObject(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &value));
    }
    if (type == "real")
    {
        double real = 0;
        const std::string_view word = reader.ReadWord();
        if (!ParseNumber(word, real))
        {
            error = "\"" + std::string(word) + "\" is not a finite number";
            return {};
        }
        return CCFObject(CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &real));
    }
    // Shared by the string and data branches for the unescaped bytes.
    std::string bytes;
    if (type == "string")
    {
        if (!reader.ReadQuoted("the string", bytes, error))
        {
            return {};
        }
        CCFObject string(CreateString(bytes));
        // When the conversion fails, the error is set and the empty object is returned, which is
        // what the caller tests.
        if (!string)
        {
            error = "the string is not UTF-8 text without NUL characters";
        }
        return string;
    }
    if (type == "data")
    {
        if (!reader.ReadQuoted("the data", bytes, error))
        {
            return {};
        }
        // Data keeps its bytes as they are, with no encoding check.
        return CCFObject(CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()),
                                      static_cast<CFIndex>(bytes.size())));
    }
    // An empty type means the line ended right after the key.
    error = type.empty() ? "the entry has no type"
                         : "unknown type \"" + std::string(type) + "\" (int, real, string or data)";
    return {};
}

// Adds one entry line to the dictionary; false with a reason in `error`.
bool ReadEntry(std::string_view line, CFMutableDictionaryRef state, std::string& error)
{
    // The dictionary changes only after the key, the duplicate check, the value and the end of the
    // line have all passed, so a failing line adds nothing.
    CEntryReader reader(line);
    std::string keyBytes;
    if (!reader.ReadQuoted("the key", keyBytes, error))
    {
        return false;
    }
    const CCFObject key(CreateString(keyBytes));
    if (!key)
    {
        error = "the key is not UTF-8 text without NUL characters";
        return false;
    }
    // A repeated key is refused rather than overwritten, so each key's value comes from a single
    // line.
    if (CFDictionaryContainsKey(state, key.Get()))
    {
        error = "the key " + Quote(keyBytes) + " appears twice";
        return false;
    }
    const CCFObject value = ReadValue(reader, error);
    if (!value)
    {
        return false;
    }
    // Rejects extra words, as in "a" int 1 2.
    if (!reader.AtEnd())
    {
        error = "unexpected text after the value";
        return false;
    }
    // With the CFType callbacks FromText uses, the dictionary retains both objects, so the
    // CCFObjects releasing theirs afterwards leaves them alive.
    CFDictionarySetValue(state, key.Get(), value.Get());
    return true;
}

} // namespace

std::string CStateFile::ToText(CFDictionaryRef state, std::vector<std::string>& leftOut)
{
    leftOut.clear();
    std::string text = std::string(kHeader) + "\n";
    const CFIndex count = CFDictionaryGetCount(state);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    // Fills two parallel arrays in which keys[i] belongs with values[i]; the resulting order
    // follows the dictionary, not the keys.
    CFDictionaryGetKeysAndValues(state, keys.data(), values.data());
    for (CFIndex i = 0; i < count; ++i)
    {
        const void* key = keys[static_cast<size_t>(i)];
        // Keys that are not strings, and strings without a direct UTF-8 buffer, are both left out.
        const char* name = key && CFGetTypeID(key) == CFStringGetTypeID()
                               ? CFStringGetCStringPtr(static_cast<CFStringRef>(key), kCFStringEncodingUTF8)
                               : nullptr;
        if (!name)
        {
            leftOut.push_back("an entry whose key is not a text");
            continue;
        }
        std::string entry;
        if (values[static_cast<size_t>(i)] && FormatValue(values[static_cast<size_t>(i)], entry))
        {
            text += Quote(name) + " " + entry + "\n";
        }
        else
        {
            // Covers nested dictionaries, arrays, other CF types and non-finite reals.
            leftOut.push_back(Quote(name) + ": a value of a kind the state file cannot hold");
        }
    }
    return text;
}

CCFObject CStateFile::FromText(std::string_view text, std::string& error)
{
    CCFObject state(CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                              &kCFTypeDictionaryValueCallBacks));
    // The object was created mutable, so casting away its const to add entries is valid.
    auto* dictionary = static_cast<CFMutableDictionaryRef>(const_cast<void*>(state.Get()));
    size_t lineNumber = 0;
    // Setting start to end + 1 moves past the last line and ends the loop, so a trailing newline
    // adds no extra empty line.
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Stripping a trailing carriage return lets files with CRLF line ends read.
        if (!line.empty() && line.back() == '\r')
        {
            line.remove_suffix(1);
        }
        // The header must match exactly, with no leading blanks or other text.
        if (lineNumber == 1)
        {
            if (line != kHeader)
            {
                error = std::string("line 1: not a state file (it must start with \"") + kHeader + "\")";
                return {};
            }
            continue;
        }
        // A line of only blanks, or one whose first non-blank character is '#', is skipped; a '#'
        // later in a line is not a comment.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
        {
            continue;
        }
        if (!ReadEntry(line, dictionary, error))
        {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return {};
        }
    }
    // This count stays zero only for empty text.
    if (lineNumber == 0)
    {
        error = "empty, not a state file";
        return {};
    }
    return state;
}

// ToText runs first, so leftOut is filled even when creating, writing or committing fails; each
// step runs only if the one before it succeeded.
bool CStateFile::Save(CFDictionaryRef state, const std::string& path, std::vector<std::string>& leftOut,
                      std::string& error)
{
    const std::string text = ToText(state, leftOut);
    CPendingFile file;
    return file.Create(path, error) && file.Write(text.data(), text.size(), error) && file.Commit(error);
}

CCFObject CStateFile::Load(const std::string& path, std::string& error)
{
    // The "e" mode flag, a glibc extension, opens the file close-on-exec; the unique_ptr closes
    // the file on every return.
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!file)
    {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return {};
    }
    std::string text;
    char buffer[65536];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
    {
        // Checked before appending, so a file of exactly kMaxFileSize bytes is accepted and a
        // larger one is refused; kMaxFileSize >> 20 prints as 64.
        if (text.size() + read > kMaxFileSize)
        {
            error = "\"" + path + "\" is larger than a state file may be (" +
                    std::to_string(kMaxFileSize >> 20) + " MiB)";
            return {};
        }
        text.append(buffer, read);
    }
    // fread returning 0 ends the loop on both end of file and error; ferror tells them apart.
    if (std::ferror(file.get()))
    {
        error = "cannot read \"" + path + "\"";
        return {};
    }
    CCFObject state = FromText(text, error);
    if (!state)
    {
        error = "\"" + path + "\", " + error;
    }
    return state;
}

} // namespace Zindel::Host
