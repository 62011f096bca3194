// The skin file reader: hands each element of a skin file, after its preprocessor, to the handler
// registered for the element's name.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/containers/TDynamicVector.h"
#include "core/events/TReturnCommand.h"
#include "core/log/IMessageLog.h"
#include "core/serialization/ISerializable.h"
#include "core/string/CCharString.h"
#include "skin/document/CDefineParser.h"
#include "skin/document/CTemplateParser.h"
#include "skin/document/IParserElementHandler.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zindel::SkinEngine
{

using TStartHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
using TEndHandler = Core::TIReturnCommand<bool>;
class IElementRegistry;
// Parts of an attribute name ("image", "_mouse", "_mask"); a null part counts as empty.
using CNameParts = Core::TDynamicVector<const char*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

// An element's attributes as the XML reader gives them, transcoded to UTF-8 whatever the locale.
class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
    using CNamedAttributes::SetValue;
    void SetValue(const XMLCh* name, const XMLCh* value);
};

// Used by one thread at a time. Messages go to the log given at construction (none: nothing is logged).
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    // The serializable view of the root folder and the file being parsed, for replays of recorded
    // content that must resolve file attributes as the recording parse did.
    class CPublicState : public virtual Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser) : m_parser(&parser) {}
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser* m_parser;
    };

    explicit CSkinParser(Core::IMessageLog* log);
    ~CSkinParser() override;
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    // Takes the command in every case. A null name destroys it and returns false; a handler already
    // registered under the name is destroyed and replaced.
    bool RegisterStartHandler(const char* name, TStartHandler* command);
    bool RegisterEndHandler(const char* name, TEndHandler* command);
    // Drops every handler, then registers the preprocessor's own again.
    void ResetHandlers();
    // Hands the document's own elements (INCLUDE, DEFINE, TEMPLATE, VARIABLE, REPEAT, ...), with handlers
    // bound to this parser, to the registry; they are registered in every parse of every skin and model.
    void AddOwnElements(IElementRegistry& registry);
    // The name the first element must have; null or "" checks nothing.
    void SetRootElement(const char* name);
    // Parses the file and everything it includes; true when nothing failed.
    bool ParseFile(const char* path);
    // Plays recorded content (a collection's item) as the elements of a parse of their own, exactly as
    // they would be parsed at load: files it includes are read under the XML library's start-up,
    // against the root folder and the files being parsed that the public state brought back (an INCLUDE
    // of one of them is recursive), with the element budget of a parse. Inside a running parse it plays
    // as part of that parse. True when nothing failed.
    bool PlayContent(IParsedTemplate& content, const Containers::IConstNamedAttributes& attributes);

    // Records the expanded elements that follow instead of dispatching them; nothing while one runs.
    void StartRecording(void* context);
    // The recorded content (null when nothing is recorded) and, through context, what StartRecording got.
    std::unique_ptr<IParsedTemplate> StopRecording(void** context);
    // The element that the XML reader started last; "" before any.
    const char* GetCurrentElementName() const { return m_currentElementName.GetCString(); }
    // The normalised path of the file being parsed; "" outside a parse.
    const char* GetCurrentFile() const { return m_currentFile.GetCString(); }
    // The line of the file being read where the reader stands; 0 outside a parse.
    unsigned long long GetCurrentLine() const;
    CPublicState& GetPublicState() { return m_publicState; }

    bool StartElement(const char* name, Containers::INamedAttributes& attributes) override;
    bool EndElement(const char* name) override;

    // File attributes, resolved against the folder of the file given to ParseFile. Every returned
    // path is a new[] text that the caller frees with delete[]; null means not found.
    char* GetFilePathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                               const char* suffix = nullptr, const char* insert = nullptr) const;
    // Asks the file system once per distinct path until ClearFileCache; "" and null are false.
    bool IsExistingFile(const char* path);
    void ClearFileCache() { m_fileCache.clear(); }
    char* FindFilePath(const Containers::IConstNamedAttributes& attributes, const CNameParts& parts);
    // A companion file of the attribute's file; never the plain file itself.
    char* FindFileVariantPath(const Containers::IConstNamedAttributes& attributes, const CNameParts& parts,
                              const CNameParts& suffixes);

    // The file searches of one element, finding what the parser's own do: each attribute path is resolved
    // once however many searches ask for it, since an image, its masks and its state variants ask for the
    // same few names again and again. Used during the element's handler only, while its attributes live.
    class CFileSearch
    {
    public:
        CFileSearch(CSkinParser& parser, const Containers::IConstNamedAttributes& attributes);
        CFileSearch(const CFileSearch&) = delete;
        CFileSearch& operator=(const CFileSearch&) = delete;

        // As the parser's FindFilePath and FindFileVariantPath.
        char* FindFilePath(const CNameParts& parts);
        char* FindFileVariantPath(const CNameParts& parts, const CNameParts& suffixes);

    private:
        // A text held in m_store, followed there by a '\0'.
        struct SSpan
        {
            size_t offset;
            size_t length;
        };
        // An attribute's path under the root folder (null when the attribute is absent), with where a
        // variant's suffix goes in it.
        struct SResolved
        {
            SSpan name;
            std::unique_ptr<char[]> path;
            size_t suffixPosition;
        };
        // The outcome of one list of parts: the existing file found, if any.
        struct SVariant
        {
            SSpan key;
            bool found;
            SSpan path;
        };

        // The text must lie outside m_store, which may move while it grows.
        SSpan Store(std::string_view text);
        std::string_view View(const SSpan& span) const { return {m_store.data() + span.offset, span.length}; }
        // m_list: the first partCount parts, then the suffixes from firstSuffix on (none when null).
        void SetList(const CNameParts& parts, int partCount, const CNameParts* suffixes, int firstSuffix);
        // The path of the attribute that all of m_list names; null when there is none.
        char* FindNamedPath();
        // Null when the attribute is absent.
        const SResolved* Resolve(std::string_view name);
        // The existing file of the longest name among the first count parts of m_list that names an
        // attribute, the remaining parts inserted into it as the suffix; null when none exists.
        char* FindExistingVariant(size_t count);

        CSkinParser* m_parser;
        const Containers::IConstNamedAttributes* m_attributes;
        std::vector<SResolved> m_resolved;
        std::vector<SVariant> m_variants;
        // The names, keys and found paths of the two lists above, in one buffer: a search makes dozens of
        // them, each one an allocation of its own otherwise.
        std::string m_store;
        // Reused between the steps of the searches.
        std::vector<const char*> m_list;
        std::vector<size_t> m_nameEnds;
        std::string m_name;
        std::string m_key;
        std::string m_candidate;
    };

    // The reader's callbacks.
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void resetDocument() override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void warning(const xercesc::SAXParseException& exc) override;
    void resetErrors() override;

    // Inclusions nested deeper than this are refused.
    static constexpr int kMaxIncludeDepth = 32;
    // Definitions based on definitions are expanded this many times at most.
    static constexpr int kMaxExpansionDepth = 32;
    // Plays of one template nested deeper than this are refused.
    static constexpr int kMaxTemplateInstances = 256;
    // REPEAT counts outside 0..kMaxRepeatCount are clamped, with a warning.
    static constexpr int kMaxRepeatCount = 65536;
    // The elements that templates, REPEAT and included files may make in one parse, all together; past
    // it the parse fails and nothing more is played or included.
    static constexpr long kMaxMadeElements = 1000000;
    // A formula compiled in a parse spends one element of that budget per this many characters of its
    // text (the first one at once); a text already compiled in the parse spends nothing.
    static constexpr long kFormulaCharactersPerElement = 2;

private:
    struct CLocalVariable
    {
        int depth;
        Core::CCharString name;
    };
    // An element that was refused at its start, so that its end is not dispatched either.
    struct CRefusedElement
    {
        int depth;
        std::string name;
    };

    // A running play of a template, of a REPEAT body once per index, or of recorded content. Plays
    // started while another one is played wait on a stack instead of running inside it, so that
    // templates and REPEAT bodies played inside each other take no stack per level.
    struct CPlay
    {
        enum class EKind
        {
            kTemplate,
            kResume,
            kRepeat,
            kContent,
        };
        CPlay(EKind playKind, std::unique_ptr<CParsedTemplateRootNodeInstance> play)
            : kind(playKind), instance(std::move(play))
        {
        }

        EKind kind;
        // A REPEAT's body, outliving the plays of it below.
        std::unique_ptr<IParsedTemplate> body;
        CTemplateRootNode* repeated = nullptr;
        std::string indexName;
        std::vector<std::string> indexList;
        long long nextIndex = 0;
        long long endIndex = 0;
        // The play of the template, or of the body for the current index (null between indexes).
        std::unique_ptr<CParsedTemplateRootNodeInstance> instance;
    };

    void RegisterBuiltInHandlers();
    void ResetParseState();
    static bool StartLibrary();
    // Starts the library unless this parser's parse or play did so already.
    bool StartLibraryOnce();
    static void EndLibrary();
    // The dispatch of an element with its outcome and-ed into success, whatever its source.
    bool Start(const char* name, Containers::INamedAttributes& attributes);
    bool End(const char* name);
    // Runs the play at once, or, while plays are being run, when the plays above it are done.
    void StartPlay(CPlay play);
    // Runs the plays above base until none is left.
    void RunPlays(size_t base);
    // Starts the play of the REPEAT body for its next index; false when no index is left.
    bool StartNextRepetition(CPlay& play);
    // Ends the top play: what follows the play of a template, a resumption or a repetition.
    void EndTopPlay(bool stoppedAtMark);
    // Counts an element that a template, a REPEAT or an included file made; logs the error once the
    // budget is spent.
    void CountMadeElement(const char* name);
    // Spends count elements of the budget; true when this spends the last of it.
    bool SpendBudget(long count);
    // The error of a spent budget: the line, the element or formula's name and what was made.
    void LogBudgetError(const char* name, const char* what);
    // The value of a constant formula, compiled once per text in a parse and paid for from the budget;
    // kInvalid after the error is logged by the caller, kUnpaid (nothing logged) once the budget is spent.
    enum class EFormula
    {
        kComputed,
        kInvalid,
        kUnpaid,
    };
    EFormula ComputeFormula(const char* text, float& value);
    bool ParseSingleFile(const char* path);
    bool ReadFile(const char* path, std::string& content);
    void LogMessage(int type, const char* text) const;
    void LogReaderMessage(int type, const char* prefix, const xercesc::SAXParseException& exc);
    void PopLocalVariables();
    bool DispatchStart(const char* name, Containers::INamedAttributes& attributes);
    bool DispatchEnd(const char* name);
    // The closing tag of a definition element being recorded by the parser.
    static bool ClosesDefinition(const CTemplateParser& parser, const char* name, const char* tag);
    void RefuseElement(const char* name);
    // Reads an integer attribute, or a constant formula in its text; false with an error otherwise.
    bool ReadIntegerAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                              int& value);
    bool SetVariable(const Containers::IConstNamedAttributes& attributes);
    // IsExistingFile for a path already held as a string: a cached path costs no copy.
    bool LookUpFile(const std::string& path);

    // The preprocessor's elements.
    bool OnInclude(const Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();
    bool OnTemplateStart(const Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatStart(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();
    bool OnScript(const Containers::IConstNamedAttributes& attributes);

    std::unordered_map<std::string, bool> m_fileCache;
    std::unordered_map<std::string, std::unique_ptr<TStartHandler>> m_startHandlers;
    std::unordered_map<std::string, std::unique_ptr<TEndHandler>> m_endHandlers;
    Core::IMessageLog* m_log;
    bool m_success = true;
    Core::CCharString m_currentElementName;
    bool m_rootSeen = false;
    CDefineParser m_defineParser;
    CTemplateParser m_templateParser;
    CTemplateParser m_repeatParser;
    int m_repeatCount = 0;
    int m_repeatStart = 0;
    Core::CCharString m_indexList;
    Core::CCharString m_indexName;
    bool m_repeatRecording = false;
    std::unique_ptr<CTemplateParser> m_recordingParser;
    void* m_recordingContext = nullptr;
    int m_recordingDepth = 0;
    bool m_defineMode = false;
    bool m_undefineMode = false;
    bool m_templateMode = false;
    // The depth of the DEFINE or UNDEFINE element whose body is being read.
    int m_modeDepth = 0;
    const xercesc::Locator* m_currentLocator = nullptr;
    Containers::CNamedAttributes m_variables;
    Core::CCharString m_rootElementName;
    Core::CCharString m_currentFile;
    Core::CCharString m_rootFolder;
    std::set<std::string> m_includedOnceFiles;
    std::vector<std::unique_ptr<CParsedTemplateRootNodeInstance>> m_instances;
    std::vector<CLocalVariable> m_localVariables;
    int m_depth = 0;
    // The files being parsed, outermost first.
    std::vector<std::string> m_openFiles;
    int m_expansionDepth = 0;
    std::vector<CRefusedElement> m_refusedElements;
    // The files being parsed where the content that PlayContent plays was recorded, outermost first.
    std::vector<std::string> m_recordedOpenFiles;
    std::vector<CPlay> m_plays;
    // Plays are being run: a new play waits on the stack.
    bool m_runningPlays = false;
    // Files being parsed, the one given to ParseFile (or the file of replayed content) counting 1.
    int m_fileDepth = 0;
    int m_parseDepth = 0;
    // This parser started the XML library, and ends it when its parse or play ends.
    bool m_libraryStarted = false;
    long m_madeElements = 0;
    // The value of each formula text compiled in this parse; none for one that does not compile.
    std::unordered_map<std::string, std::optional<float>> m_formulaValues;
    bool m_budgetSpent = false;
    CPublicState m_publicState;
};

} // namespace Zindel::SkinEngine
