// The skin file reader: the XML reader's callbacks, element dispatch through the preprocessor, and recording.
#include "skin/document/CSkinParser.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/paths/CFilePath.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "skin/document/ElementInfo.h"
#include "skin/document/SkinAttributeNames.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace Zindel::SkinEngine
{

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;
using Containers::INamedAttributes;

namespace
{

// Marks variable references in attribute values; ReplaceAttributeVariables resolves them from
// m_variables.
constexpr char kVariableDelimiter = '$';
// The id under which StartRecording begins the recorded template and StopRecording detaches it
// from the recorder.
constexpr const char* kRecordedContentId = "RecordedContent";
// Entity references a document may expand in all; far above what a skin needs, far below a blow-up.
constexpr XMLSize_t kMaxEntityExpansions = 10000;

// The library's start-up and shut-down are not safe against each other on two threads.
std::mutex& GetLibraryMutex()
{
    // One mutex for the whole process, made on first use and shared by every parser's StartLibrary
    // and EndLibrary.
    static std::mutex mutex;
    return mutex;
}

// Null and empty text give an empty string; otherwise the transcoded bytes are copied by their
// length, so no terminator is relied on.
std::string ToUtf8(const XMLCh* text)
{
    if (!text || !*text)
    {
        return std::string();
    }
    const xercesc::TranscodeToStr transcoded(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(transcoded.str()), transcoded.length());
}

Core::CCharString Join(std::initializer_list<const char*> texts)
{
    Core::CCharString joined;
    for (const char* text : texts)
    {
        joined.Append(text, false);
    }
    return joined;
}

// Takes the command in every case; a null name destroys it.
template <class THandler>
bool StoreHandler(std::unordered_map<std::string, std::unique_ptr<THandler>>& handlers, const char* name,
                  THandler* command)
{
    // The command is wrapped before the check, so a null name destroys it; a name already filed
    // has its old handler replaced and destroyed.
    std::unique_ptr<THandler> owned(command);
    if (!name)
    {
        return false;
    }
    handlers[name] = std::move(owned);
    return true;
}

} // namespace

void CXMLNamedAttributes::SetValue(const XMLCh* name, const XMLCh* value)
{
    CNamedAttributes::SetValue(ToUtf8(name).c_str(), ToUtf8(value).c_str());
}

// The answer reflects the two path writes only.
bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool root = stream.WriteString("rootFilePath", m_parser->m_rootFolder.GetCString());
    const bool file = stream.WriteString("currentFile", m_parser->m_currentFile.GetCString());
    // The files being parsed, each ended by a '\0', so that a replay refuses what would be a
    // recursive inclusion at load. A stream without them replays with the current file alone.
    std::string open;
    // With a.xml including b.xml, the data is "a.xml\0b.xml\0": the last path is ended too, which
    // the splitting in DeSerialize needs.
    for (const std::string& path : m_parser->m_openFiles)
    {
        open.append(path).push_back('\0');
    }
    stream.WriteData("openFiles", open.data(), static_cast<int>(open.size()));
    return root && file;
}

// Each text read is attached to its field; a missing one empties that field and makes the call
// answer false, while the other field is still read.
bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const auto read = [&stream](const char* name, Core::CCharString& field)
    {
        char* text = nullptr;
        if (!stream.ReadString(name, text))
        {
            field.Empty(true);
            return false;
        }
        field.Attach(text);
        return true;
    };
    const bool root = read("rootFilePath", m_parser->m_rootFolder);
    const bool file = read("currentFile", m_parser->m_currentFile);
    std::vector<std::string>& open = m_parser->m_recordedOpenFiles;
    open.clear();
    unsigned char* data = nullptr;
    int size = 0;
    // The data is split at each '\0', so "a.xml\0b.xml\0" gives a.xml and b.xml, and bytes after
    // the last terminator are dropped; the buffer is freed when owned goes.
    if (stream.ReadData("openFiles", data, size))
    {
        const std::unique_ptr<unsigned char[]> owned(data);
        const char* text = reinterpret_cast<const char*>(data);
        for (int begin = 0, i = 0; i < size; ++i)
        {
            if (text[i] == '\0')
            {
                open.emplace_back(text + begin, text + i);
                begin = i + 1;
            }
        }
    }
    else if (m_parser->m_currentFile.GetLength() > 0)
    {
        // Without the open files in the stream, only the current file counts as open, so a replay
        // still refuses including that file again.
        open.emplace_back(m_parser->m_currentFile.GetCString());
    }
    return root && file;
}

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_log(log), m_defineParser(log), m_templateParser("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_repeatParser("REPEAT", nullptr, log), m_publicState(*this)
{
    RegisterBuiltInHandlers();
}

CSkinParser::~CSkinParser()
{
    // Plays refer to the templates; they go first.
    m_plays.clear();
    m_instances.clear();
    // Started by a file read outside any parse or play of this parser.
    if (m_libraryStarted)
    {
        EndLibrary();
    }
}

// A name already filed, built-in or not, has its handler replaced; a null name destroys the
// command.
bool CSkinParser::RegisterStartHandler(const char* name, TStartHandler* command)
{
    return StoreHandler(m_startHandlers, name, command);
}

bool CSkinParser::RegisterEndHandler(const char* name, TEndHandler* command)
{
    return StoreHandler(m_endHandlers, name, command);
}

// Drops every handler, replacements of built-in ones included, then files the built-ins again.
void CSkinParser::ResetHandlers()
{
    m_startHandlers.clear();
    m_endHandlers.clear();
    RegisterBuiltInHandlers();
}

// DEFINE, UNDEFINE, TEMPLATE and REPEAT also get an end handler; the other rows act at their start
// alone.
void CSkinParser::AddOwnElements(IElementRegistry& registry)
{
    namespace A = AttributeNames;
    using TRow = TElementRow<CSkinParser, CSkinParser>;
    using P = CSkinParser;
    static constexpr const char* kSection = "Document";
    static constexpr const char* kIncludeAttributes[] = {A::kFile};
    // The other attributes of TEMPLATE are the defaults of the template's parameters.
    static constexpr const char* kTemplateAttributes[] = {A::kId};
    static constexpr const char* kVariableAttributes[] = {A::kId, A::kValue, A::kFormula, A::kOverride};
    static constexpr const char* kRepeatAttributes[] = {A::kCount, A::kStart, A::kIndexList, A::kIndexName};
    static constexpr const char* kScriptAttributes[] = {A::kSrc};
    static constexpr TRow kRows[] = {
        {{"INCLUDE", kSection, {}, kIncludeAttributes, {}}, &P::OnInclude},
        {{"INCLUDE_ONCE", kSection, {}, kIncludeAttributes, {}}, &P::OnIncludeOnce},
        {{"DEFINE", kSection, {}, {}, {}}, &P::OnDefineStart, nullptr, &P::OnDefineEnd},
        {{"UNDEFINE", kSection, {}, {}, {}}, &P::OnUndefineStart, nullptr, &P::OnUndefineEnd},
        {{"TEMPLATE", kSection, {}, kTemplateAttributes, {}},
         &P::OnTemplateStart,
         nullptr,
         &P::OnTemplateEnd},
        {{"VARIABLE", kSection, {}, kVariableAttributes, {}}, &P::OnVariable},
        {{"LOCAL_VARIABLE", kSection, {}, kVariableAttributes, {}}, &P::OnLocalVariable},
        {{"REPEAT", kSection, {}, kRepeatAttributes, {}}, &P::OnRepeatStart, nullptr, &P::OnRepeatEnd},
        {{"SCRIPT", kSection, {}, kScriptAttributes, {}}, &P::OnScript},
    };
    AddElementRows(registry, *this, kRows);
}

void CSkinParser::RegisterBuiltInHandlers()
{
    CParserElementRegistry registry(*this);
    AddOwnElements(registry);
}

// An empty name turns the root checks off: DispatchStart applies them only while the name has
// text.
void CSkinParser::SetRootElement(const char* name)
{
    m_rootElementName = name;
}

void CSkinParser::LogMessage(int type, const char* text) const
{
    if (m_log)
    {
        m_log->LogMessage(type, text, 0);
    }
}

// The handlers, the root element name, m_rootFolder, m_currentFile, m_currentLocator,
// m_parseDepth, m_libraryStarted and m_recordedOpenFiles are left alone: the callers set and
// restore those themselves.
void CSkinParser::ResetParseState()
{
    // After an early end, plays, local-variable records and a recording may still be open: none may
    // reach into the next parse. Plays refer to the templates, so they go first.
    m_plays.clear();
    m_runningPlays = false;
    m_instances.clear();
    m_localVariables.clear();
    m_recordingParser.reset();
    m_recordingContext = nullptr;
    m_recordingDepth = 0;
    m_defineParser.Clear();
    m_templateParser.Clear();
    m_repeatParser.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_indexList.Empty(true);
    m_indexName.Empty(true);
    m_repeatRecording = false;
    m_variables.Clear();
    m_includedOnceFiles.clear();
    m_rootSeen = false;
    m_defineMode = false;
    m_undefineMode = false;
    m_templateMode = false;
    m_modeDepth = 0;
    m_depth = 0;
    m_openFiles.clear();
    m_expansionDepth = 0;
    m_refusedElements.clear();
    m_fileDepth = 0;
    m_madeElements = 0;
    m_formulaValues.clear();
    m_budgetSpent = false;
    m_success = true;
}

// Any exception from the library's start-up becomes false; ParseFile, PlayContent and the
// destructor each end a start they made with one EndLibrary.
bool CSkinParser::StartLibrary()
{
    const std::lock_guard<std::mutex> lock(GetLibraryMutex());
    try
    {
        xercesc::XMLPlatformUtils::Initialize("en_US");
    }
    catch (...)
    {
        return false;
    }
    return true;
}

// Starts the library only while this parser has not; a failed start leaves the flag false, so the
// next file tries again.
bool CSkinParser::StartLibraryOnce()
{
    if (!m_libraryStarted)
    {
        m_libraryStarted = StartLibrary();
    }
    return m_libraryStarted;
}

void CSkinParser::EndLibrary()
{
    const std::lock_guard<std::mutex> lock(GetLibraryMutex());
    xercesc::XMLPlatformUtils::Terminate();
}

// The order matters: the first reset clears what an earlier parse left, m_parseDepth above 0 makes
// PlayContent calls from handlers play inside this parse, and the second reset plus EndLibrary
// leave the parser as before. m_libraryStarted is set so that ParseSingleFile does not start the
// library a second time.
bool CSkinParser::ParseFile(const char* path)
{
    const bool initialised = StartLibrary();
    ResetParseState();
    ++m_parseDepth;
    m_libraryStarted = initialised;
    bool result = false;
    if (!initialised)
    {
        LogMessage(Core::IMessageLog::kError, "Unknown internal error");
    }
    else
    {
        // Log messages name files relative to this folder.
        System::CFilePath folder(path);
        folder.Normalize();
        m_rootFolder.Attach(folder.GetDirectory());
        result = ParseSingleFile(path);
    }
    --m_parseDepth;
    ResetParseState();
    m_rootFolder.Empty(true);
    if (initialised)
    {
        EndLibrary();
    }
    m_libraryStarted = false;
    return result;
}

// Inside a parse, such as from a handler, the content plays at once in the running state and the
// parse's success so far is answered. Otherwise it runs as a small parse of its own, built on the
// state that CPublicState restored.
bool CSkinParser::PlayContent(IParsedTemplate& content, const IConstNamedAttributes& attributes)
{
    const auto play = [&]
    {
        // Root nodes are played through the play stack; any other content makes its own instance,
        // which is resumed directly when one is made.
        auto* root = dynamic_cast<CTemplateRootNode*>(&content);
        // Its elements come from outside the plays being run, as a file's do.
        const bool running = m_runningPlays;
        m_runningPlays = false;
        if (root)
        {
            StartPlay(CPlay(CPlay::EKind::kContent,
                            std::make_unique<CParsedTemplateRootNodeInstance>(*this, *root, attributes)));
        }
        else if (auto stopped = content.CreateInstance(attributes, *this))
        {
            stopped->Resume();
        }
        m_runningPlays = running;
    };
    if (m_parseDepth > 0)
    {
        play();
        return m_success;
    }
    // The public state brought the root folder and the files back; the rest starts as a parse does. The
    // XML library is started when the content first includes a file: most items read none.
    const Core::CCharString rootFolder(m_rootFolder);
    const Core::CCharString file(m_currentFile);
    ResetParseState();
    ++m_parseDepth;
    m_libraryStarted = false;
    // The recorded open files make a replayed include of a file that was open at recording time a
    // recursive inclusion. m_fileDepth 1 matches a root file being read: files included from the
    // play run at depth 2, so their elements count against the element budget.
    m_openFiles = m_recordedOpenFiles;
    m_fileDepth = 1;
    // An exception from a play becomes a logged error and a failed result.
    try
    {
        play();
    }
    catch (...)
    {
        LogMessage(Core::IMessageLog::kError, "Internal error");
        m_success = false;
    }
    const bool result = m_success;
    --m_parseDepth;
    ResetParseState();
    m_rootFolder = rootFolder;
    m_currentFile = file;
    // Set only when an include during the play started the library; it is ended here, once.
    if (m_libraryStarted)
    {
        EndLibrary();
        m_libraryStarted = false;
    }
    return result;
}

// Reads the whole file as bytes; an empty file gives empty content and succeeds.
bool CSkinParser::ReadFile(const char* path, std::string& content)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    try
    {
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    catch (const std::ios_base::failure&)
    {
        // A folder opens as a stream, and its first read throws from the stream's buffer.
        return false;
    }
    return !file.bad();
}

// Saves the current file and locator and restores them at the end, so after an include the log and
// GetCurrentLine name the including file again. The checks below run in order, and the first that
// fails logs and answers false.
bool CSkinParser::ParseSingleFile(const char* path)
{
    const Core::CCharString keptFile(m_currentFile);
    const xercesc::Locator* keptLocator = m_currentLocator;
    System::CFilePath normalised(path);
    normalised.Normalize();
    m_currentFile = normalised;
    const std::string file(normalised.GetCString());
    bool result = false;
    std::string content;
    if (m_budgetSpent)
    {
        // The error said so already: nothing more is included.
    }
    else if (!IsExistingFile(path))
    {
        LogMessage(Core::IMessageLog::kError, Join({path, ": file does not exist"}).GetCString());
    }
    else if (std::find(m_openFiles.begin(), m_openFiles.end(), file) != m_openFiles.end())
    {
        // The normalised path is among the files still being parsed: a.xml including itself,
        // directly or through b.xml, lands here, while one file included twice in a row does not,
        // since it is popped in between.
        LogMessage(Core::IMessageLog::kError, Join({path, ": recursive inclusion"}).GetCString());
    }
    else if (static_cast<int>(m_openFiles.size()) >= kMaxIncludeDepth)
    {
        // The depth is the number of files open at once.
        LogMessage(Core::IMessageLog::kError, Join({path, ": too many nested inclusions"}).GetCString());
    }
    else if (!ReadFile(path, content))
    {
        LogMessage(Core::IMessageLog::kError, Join({path, ": file cannot be read"}).GetCString());
    }
    else if (!StartLibraryOnce())
    {
        LogMessage(Core::IMessageLog::kError, "Unknown internal error");
    }
    else
    {
        // Pushed before reading so that includes inside see it, and popped after the catch blocks
        // so that an exception from the reader still closes the file.
        m_openFiles.push_back(file);
        ++m_fileDepth;
        try
        {
            // The security manager must outlive the reader that refers to it.
            xercesc::SecurityManager security;
            security.setEntityExpansionLimit(kMaxEntityExpansions);
            const std::unique_ptr<xercesc::SAX2XMLReader> reader(
                xercesc::XMLReaderFactory::createXMLReader());
            // Element and attribute names are matched as written, nothing is validated, and nothing
            // outside the file is read: no external DTD, no external entity.
            reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
            reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
            reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
            reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
            reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
            reader->setContentHandler(this);
            reader->setErrorHandler(this);
            // The reader gets the bytes without owning them; content lives until after parse
            // returns.
            const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()),
                                                    content.size(), "skin", false);
            reader->parse(source);
            // m_success covers the whole parse, so a file read without fault still answers false
            // once anything earlier in the parse has failed.
            result = m_success;
        }
        catch (const xercesc::OutOfMemoryException&)
        {
            LogMessage(Core::IMessageLog::kError, "Out of memory");
        }
        catch (...)
        {
            LogMessage(Core::IMessageLog::kError, "Internal error");
        }
        --m_fileDepth;
        m_openFiles.pop_back();
    }
    m_currentFile = keptFile;
    m_currentLocator = keptLocator;
    return result;
}

// Text between tags is dropped.
void CSkinParser::characters(const XMLCh* const, const XMLSize_t) {}

void CSkinParser::resetDocument() {}

void CSkinParser::resetErrors() {}

// ParseSingleFile puts the outer file's locator back after an include.
void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator)
{
    m_currentLocator = locator;
}

// With namespaces off, the qualified name is the name as written, and it is the name matched
// against handlers and definitions.
void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                               const xercesc::Attributes& attrs)
{
    m_currentElementName = ToUtf8(qname).c_str();
    CXMLNamedAttributes attributes;
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
    {
        attributes.SetValue(attrs.getQName(i), attrs.getValue(i));
    }
    // The element name is copied: a handler may start the next element of an included file.
    const Core::CCharString name(m_currentElementName);
    StartElement(name.GetCString(), attributes);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname)
{
    EndElement(ToUtf8(qname).c_str());
}

void CSkinParser::LogReaderMessage(int type, const char* prefix, const xercesc::SAXParseException& exc)
{
    // The reader's message is data, never a format.
    Core::CCharString text;
    text.Format(prefix, static_cast<unsigned long long>(exc.getLineNumber()));
    text.Append(ToUtf8(exc.getMessage()).c_str(), false);
    text.Append(" (", false);
    System::CFilePath file(m_currentFile.GetCString());
    file.MakeRelativeTo(m_rootFolder.GetCString());
    text.Append(file, false);
    text.Append(")", false);
    LogMessage(type, text.GetCString());
}

void CSkinParser::warning(const xercesc::SAXParseException& exc)
{
    LogReaderMessage(Core::IMessageLog::kWarning, "%llu: ", exc);
}

// The parse is only marked failed; the handler throws nothing.
void CSkinParser::error(const xercesc::SAXParseException& exc)
{
    LogReaderMessage(Core::IMessageLog::kError, "line %llu: ", exc);
    m_success = false;
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exc)
{
    LogReaderMessage(Core::IMessageLog::kError, "Fatal error line %llu: ", exc);
    m_success = false;
}

// 0 while no reader has given a locator.
unsigned long long CSkinParser::GetCurrentLine() const
{
    return m_currentLocator ? static_cast<unsigned long long>(m_currentLocator->getLineNumber()) : 0;
}

// Each local variable records the depth it was declared at and is removed, newest first, once the
// depth falls below it: one declared at depth 3 goes when m_depth returns to 2.
void CSkinParser::PopLocalVariables()
{
    while (!m_localVariables.empty() && m_localVariables.back().depth > m_depth)
    {
        m_variables.Remove(m_localVariables.back().name.GetCString());
        m_localVariables.pop_back();
    }
}

// Recorded at the current depth, before any increase, so DispatchEnd recognises the matching end
// at that same depth and swallows it.
void CSkinParser::RefuseElement(const char* name)
{
    m_refusedElements.push_back({m_depth, name});
}

bool CSkinParser::StartElement(const char* name, INamedAttributes& attributes)
{
    // An element from a file or from a play run by someone else: plays it starts run before the
    // next element of that source.
    const bool running = m_runningPlays;
    m_runningPlays = false;
    // Counted only inside an included file: the root file runs at m_fileDepth 1, and stack plays
    // count their elements in RunPlays.
    if (m_fileDepth > 1)
    {
        CountMadeElement(name);
    }
    const bool result = Start(name, attributes);
    m_runningPlays = running;
    return result;
}

bool CSkinParser::EndElement(const char* name)
{
    const bool running = m_runningPlays;
    m_runningPlays = false;
    const bool result = End(name);
    m_runningPlays = running;
    return result;
}

bool CSkinParser::Start(const char* name, INamedAttributes& attributes)
{
    // Within a parse m_success only turns false; ResetParseState alone sets it back.
    const bool result = DispatchStart(name, attributes);
    m_success = m_success && result;
    return result;
}

bool CSkinParser::End(const char* name)
{
    const bool result = DispatchEnd(name);
    m_success = m_success && result;
    return result;
}

void CSkinParser::CountMadeElement(const char* name)
{
    // Logs once, on the element that crosses the limit; later calls find SpendBudget answering
    // false.
    if (SpendBudget(1))
    {
        LogBudgetError(name, "templates, REPEAT and included files made more than 1000000 elements in one "
                             "parse; nothing more is played or included");
    }
}

// Answers true exactly once, on the call that crosses the limit L; the count is capped at L+1 so
// that one large count cannot overflow the total. Example: with L elements made, a call for 1
// makes L+1, sets both flags and answers true; every later call answers false at the first test.
bool CSkinParser::SpendBudget(long count)
{
    if (m_madeElements > kMaxMadeElements)
    {
        return false;
    }
    m_madeElements += std::min(count, kMaxMadeElements + 1);
    if (m_madeElements <= kMaxMadeElements)
    {
        return false;
    }
    m_budgetSpent = true;
    m_success = false;
    return true;
}

void CSkinParser::LogBudgetError(const char* name, const char* what)
{
    Core::CCharString text;
    text.Format("Line %llu, '", GetCurrentLine());
    text.Append(name, false);
    text.Append("': ", false);
    text.Append(what, false);
    LogMessage(Core::IMessageLog::kError, text.GetCString());
}

// While a loop runs, the play is only pushed: that loop always works the top of the stack, so it
// runs the new play to its end first. Otherwise a loop starts that runs until this play is popped.
void CSkinParser::StartPlay(CPlay play)
{
    m_plays.push_back(std::move(play));
    if (!m_runningPlays)
    {
        RunPlays(m_plays.size() - 1);
    }
}

// Plays form a stack worked from the top: an element of one play may start another, which runs to
// its end before the first goes on. Only plays above base belong to this loop; on an exception
// they are dropped and the exception passes on.
void CSkinParser::RunPlays(size_t base)
{
    m_runningPlays = true;
    try
    {
        while (m_plays.size() > base)
        {
            CPlay& play = m_plays.back();
            // A REPEAT play holds no instance between repetitions; the next one is made here.
            if (!play.instance && !StartNextRepetition(play))
            {
                EndTopPlay(false);
                continue;
            }
            // The play may be moved by plays started below; its instance stays where it is.
            CParsedTemplateRootNodeInstance& instance = *play.instance;
            // Once the budget is spent, each running instance is stopped before it is asked for
            // its next event.
            if (m_budgetSpent)
            {
                instance.Stop();
            }
            switch (instance.Next())
            {
            case CParsedTemplateRootNodeInstance::EEvent::kStart:
                CountMadeElement(instance.GetName());
                // Start's result is folded into m_success; the play goes on after a failure.
                Start(instance.GetName(), instance.GetAttributes());
                break;
            case CParsedTemplateRootNodeInstance::EEvent::kEnd:
                End(instance.GetName());
                break;
            case CParsedTemplateRootNodeInstance::EEvent::kMark:
                // EndTopPlay keeps this instance on m_instances for the template's end element to
                // resume.
                EndTopPlay(true);
                break;
            case CParsedTemplateRootNodeInstance::EEvent::kFinished:
                EndTopPlay(false);
                break;
            }
        }
    }
    catch (...)
    {
        m_plays.erase(m_plays.begin() + static_cast<std::ptrdiff_t>(std::min(base, m_plays.size())),
                      m_plays.end());
        m_runningPlays = false;
        throw;
    }
    m_runningPlays = false;
}

// An index list gives its entries in order, each moved out as it is used; otherwise the counter
// runs from nextIndex up to endIndex, excluded, so 5 and 8 give "5", "6" and "7". Each repetition
// raises m_depth by one, which EndTopPlay lowers again, and gets the index as its only parameter.
bool CSkinParser::StartNextRepetition(CPlay& play)
{
    if (m_budgetSpent || !play.repeated)
    {
        return false;
    }
    std::string index;
    if (!play.indexList.empty())
    {
        if (play.nextIndex >= static_cast<long long>(play.indexList.size()))
        {
            return false;
        }
        index = std::move(play.indexList[static_cast<size_t>(play.nextIndex++)]);
    }
    else
    {
        if (play.nextIndex >= play.endIndex)
        {
            return false;
        }
        // start + i may leave the int range; it is written as the number it is.
        index = std::to_string(play.nextIndex++);
    }
    ++m_depth;
    CNamedAttributes parameters;
    parameters.SetValue(play.indexName.c_str(), index.c_str());
    play.instance = std::make_unique<CParsedTemplateRootNodeInstance>(*this, *play.repeated, parameters);
    return true;
}

void CSkinParser::EndTopPlay(bool stoppedAtMark)
{
    // kTemplate pushes the play's end on m_instances, the instance when stopped at its mark or
    // null when finished; kResume has played the rest after the mark; kRepeat with an instance
    // ends only one repetition and keeps the play; kContent has nothing to undo.
    CPlay& play = m_plays.back();
    switch (play.kind)
    {
    case CPlay::EKind::kTemplate:
    {
        // Balances the CountPlay(1) made when the template's play started.
        play.instance->GetTemplate().CountPlay(-1);
        --m_depth;
        PopLocalVariables();
        std::unique_ptr<CParsedTemplateRootNodeInstance> stopped;
        if (stoppedAtMark)
        {
            stopped = std::move(play.instance);
        }
        // play is invalid once popped, so the instance was moved out first.
        m_plays.pop_back();
        m_instances.push_back(std::move(stopped));
        return;
    }
    case CPlay::EKind::kResume:
        play.instance->GetTemplate().CountPlay(-1);
        --m_depth;
        PopLocalVariables();
        break;
    case CPlay::EKind::kRepeat:
        if (play.instance)
        {
            --m_depth;
            PopLocalVariables();
            // The next index, or the end of the REPEAT when none is left.
            play.instance.reset();
            return;
        }
        break;
    case CPlay::EKind::kContent:
        break;
    }
    m_plays.pop_back();
}

// The tests run in order and the first that applies decides: REPEAT recording, DEFINE, TEMPLATE
// and UNDEFINE content, the root checks, definitions, templates, recorded content, then handlers.
// So inside DEFINE each child becomes a definition, even one named like a template.
bool CSkinParser::DispatchStart(const char* name, INamedAttributes& attributes)
{
    if (m_repeatRecording)
    {
        m_repeatParser.StartElement(name, attributes);
        return true;
    }
    if (m_defineMode)
    {
        // Raised so that the child's end, which lowers it, keeps the count.
        ++m_depth;
        if (m_startHandlers.count(name) != 0)
        {
            LogMessage(
                Core::IMessageLog::kError,
                Join({name, ": you cannot redefine reserved elements. Please choose another name for your "
                            "definition"})
                    .GetCString());
            return false;
        }
        // Variables are resolved now, so a definition keeps the values they had at this point.
        Containers::ReplaceAttributeVariables(m_variables, attributes, kVariableDelimiter);
        m_defineParser.Define(name, attributes);
        return true;
    }
    if (m_templateMode)
    {
        m_templateParser.StartElement(name, attributes);
        return true;
    }
    if (m_undefineMode)
    {
        ++m_depth;
        m_defineParser.Undefine(name);
        return true;
    }
    if (m_rootElementName.GetLength() > 0)
    {
        if (!m_rootSeen)
        {
            m_rootSeen = true;
            if (m_rootElementName != name)
            {
                LogMessage(Core::IMessageLog::kError,
                           Join({"Invalid file: root element must be '", m_rootElementName.GetCString(), "'"})
                               .GetCString());
                RefuseElement(name);
                return false;
            }
        }
        else if (m_rootElementName == name)
        {
            LogMessage(Core::IMessageLog::kError, Join({"Invalid file: '", m_rootElementName.GetCString(),
                                                        "' is reserved for root element"})
                                                      .GetCString());
            RefuseElement(name);
            return false;
        }
    }
    // A defined name is expanded before its variables are resolved: the defaults are added, then
    // Start runs again under the base name and resolves them there, so defaults may hold variable
    // references too. The root checks above have already run on the defined name.
    if (const char* base = m_defineParser.Expand(name, attributes))
    {
        // Definitions based on each other would expand for ever.
        if (m_expansionDepth >= kMaxExpansionDepth)
        {
            LogMessage(
                Core::IMessageLog::kError,
                Join({name, ": definitions expand more than 32 times (definitions based on each other)"})
                    .GetCString());
            return false;
        }
        // Copied because a handler run for the base element may redefine the name.
        const std::string baseName(base);
        ++m_expansionDepth;
        // A failure of the base element reaches m_success through Start; this call itself answers
        // true.
        Start(baseName.c_str(), attributes);
        --m_expansionDepth;
        return true;
    }
    Containers::ReplaceAttributeVariables(m_variables, attributes, kVariableDelimiter);
    // A template's name starts a play of it, with the element's attributes as its parameters.
    if (CTemplateRootNode* found = m_templateParser.GetTemplates().Find(name))
    {
        if (found->GetInstanceCount() >= kMaxTemplateInstances)
        {
            LogMessage(Core::IMessageLog::kError,
                       Join({"Recursion detected: '", name,
                             " has been recursively instantiated more than 256 times."})
                           .GetCString());
            // A null entry keeps m_instances in step, since the template's end element still pops
            // one.
            m_instances.push_back(nullptr);
            return false;
        }
        // Its end pushes the play, stopped at the mark or null, on the instance stack.
        ++m_depth;
        found->CountPlay(1);
        StartPlay(CPlay(CPlay::EKind::kTemplate,
                        std::make_unique<CParsedTemplateRootNodeInstance>(*this, *found, attributes)));
        return true;
    }
    // Content being recorded is stored, not run; definitions and templates were applied above, so
    // the recording holds their results.
    if (m_recordingParser)
    {
        ++m_recordingDepth;
        m_recordingParser->StartElement(name, attributes);
        return true;
    }
    ++m_depth;
    const auto handler = m_startHandlers.find(name);
    if (handler != m_startHandlers.end())
    {
        return handler->second->Execute(attributes);
    }
    // The depth was raised, so the unknown element's end balances it like any other.
    LogMessage(Core::IMessageLog::kInformation, Join({"Skipping '", name, "': unknown tag"}).GetCString());
    return true;
}

// True for the end that closes the definition being recorded: when the recorder has one node open,
// or when the end is the tag itself while the recorder's nesting depth is below 1.
bool CSkinParser::ClosesDefinition(const CTemplateParser& parser, const char* name, const char* tag)
{
    return parser.GetOpenNodeCount() == 1 || (std::strcmp(name, tag) == 0 && parser.GetNestingDepth() < 1);
}

// Follows DispatchStart's order so that each end reaches the same place its start did.
bool CSkinParser::DispatchEnd(const char* name)
{
    if (m_repeatRecording && !ClosesDefinition(m_repeatParser, name, "REPEAT"))
    {
        m_repeatParser.EndElement(name);
        return true;
    }
    if (m_templateMode && !ClosesDefinition(m_templateParser, name, "TEMPLATE"))
    {
        m_templateParser.EndElement(name);
        return true;
    }
    // A refused start never raised m_depth, so its end is dropped without lowering it.
    if (!m_refusedElements.empty() && m_refusedElements.back().depth == m_depth &&
        m_refusedElements.back().name == name)
    {
        m_refusedElements.pop_back();
        return true;
    }
    if (!m_defineMode && !m_undefineMode)
    {
        // The end has no attributes, so only the base is looked up; the end goes to the base the
        // name has at this moment.
        if (const char* base = m_defineParser.GetBaseType(name))
        {
            // The start stopped at the same bound and dispatched nothing.
            if (m_expansionDepth >= kMaxExpansionDepth)
            {
                return true;
            }
            const std::string baseName(base);
            ++m_expansionDepth;
            End(baseName.c_str());
            --m_expansionDepth;
            return true;
        }
    }
    // A template's end element resumes what its start left on m_instances, newest first: an
    // instance stopped at its mark plays the rest of the template, while a null entry, from a
    // finished or refused play, resumes nothing.
    if (m_templateParser.GetTemplates().Find(name))
    {
        if (!m_instances.empty())
        {
            std::unique_ptr<CParsedTemplateRootNodeInstance> instance = std::move(m_instances.back());
            m_instances.pop_back();
            if (instance)
            {
                ++m_depth;
                instance->GetTemplate().CountPlay(1);
                StartPlay(CPlay(CPlay::EKind::kResume, std::move(instance)));
            }
        }
        return true;
    }
    // Only ends of elements opened in the recording go to the recorder; the end of the element
    // whose handler started recording is handled below.
    if (m_recordingParser && m_recordingDepth >= 1)
    {
        --m_recordingDepth;
        m_recordingParser->EndElement(name);
        return true;
    }
    bool result = true;
    // Inside DEFINE and UNDEFINE only the mode element's own end reaches a handler: the children
    // were never started as elements.
    if (!(m_defineMode || m_undefineMode) || m_depth == m_modeDepth)
    {
        const auto handler = m_endHandlers.find(name);
        if (handler != m_endHandlers.end())
        {
            result = handler->second->Execute();
        }
    }
    // Lowering the depth drops the local variables declared inside this element.
    --m_depth;
    PopLocalVariables();
    return result;
}

void CSkinParser::StartRecording(void* context)
{
    // A call while already recording is ignored and the first context is kept. The recorder has no
    // log and no tags of its own; the content goes into a template filed under kRecordedContentId.
    if (m_recordingParser)
    {
        return;
    }
    m_recordingParser = std::make_unique<CTemplateParser>(nullptr, nullptr, nullptr);
    CNamedAttributes id;
    id.SetValue(AttributeNames::kId, kRecordedContentId);
    m_recordingParser->BeginTemplate(id);
    m_recordingContext = context;
    m_recordingDepth = 0;
}

std::unique_ptr<IParsedTemplate> CSkinParser::StopRecording(void** context)
{
    if (context)
    {
        *context = nullptr;
    }
    // Null, with context set to null, when nothing is being recorded.
    if (!m_recordingParser)
    {
        return nullptr;
    }
    m_recordingParser->EndTemplate();
    // The template is detached so that it outlives the recorder destroyed on the next line.
    auto recorded = m_recordingParser->GetTemplates().DetachTemplate(kRecordedContentId);
    m_recordingParser.reset();
    if (context)
    {
        *context = m_recordingContext;
    }
    m_recordingContext = nullptr;
    m_recordingDepth = 0;
    return recorded;
}

} // namespace Zindel::SkinEngine
