// The model factory's first pass: the handlers that record which ids a model file refers to.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharStringTokenizer.h"
#include "formula/CFormulaCompiler.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/FormulaNames.h"

#include <iterator>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;

namespace
{

// Records every name the formula uses, then frees it; false when it did not compile.
template <class I>
bool ReferenceFormulaNames(ISkinModelExposure& exposure, Math::TIParametrizedFunction<I>* compiled)
{
    // Taking ownership first means the compiled function is freed on every path, including the
    // early return. A null pointer means the formula did not compile. Each name the function uses
    // is passed to the exposure, whatever its kind.
    const std::unique_ptr<Math::TIParametrizedFunction<I>> formula(compiled);
    if (formula == nullptr)
    {
        return false;
    }
    ForEachFormulaName(*formula,
                       [&exposure](EFormulaNameKind, const char* name) { exposure.Reference(name); });
    return true;
}

// A missing id and an empty id are both treated as no id.
bool HasId(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    return id != nullptr && *id != '\0';
}

} // namespace

// Only the exact text "true" counts; any other value, or a missing attribute, leaves the element
// neither persistent nor exposed.
bool CSkinModelFactory::IsPersistentOrExposed(const IConstNamedAttributes& attributes) const
{
    return Containers::IsAttributeEqual(attributes, A::kPersistent, "true") ||
           Containers::IsAttributeEqual(attributes, A::kExposed, "true");
}

// The element's own id is recorded only when it is persistent or exposed. The result is always
// true, so an id alone never fails the pre-parse.
bool CSkinModelFactory::PreParseOwnId(const IConstNamedAttributes& attributes)
{
    if (IsPersistentOrExposed(attributes))
    {
        RegisterReferencedId(attributes, A::kId);
    }
    return true;
}

template <class TCompile>
bool CSkinModelFactory::PreParseFormula(const IConstNamedAttributes& attributes, const char* word,
                                        TCompile compile)
{
    // Without an id the build pass reports the element; with one, a formula that the build would refuse
    // is refused here with the build's own error, so that a skin never fails without saying why.
    bool result = true;
    // Elements without an id are not compiled here at all; the build pass deals with them.
    if (HasId(attributes))
    {
        result = HasFormula(attributes, word);
        // Compilation is skipped when HasFormula already failed. The compiled function is handed
        // to ReferenceFormulaNames, which frees it.
        if (result && !ReferenceFormulaNames(*m_exposure, compile(attributes.GetValue(A::kFormula))))
        {
            LogInvalidFormula(word, attributes.GetValue(A::kFormula));
            result = false;
        }
    }
    // The own id is recorded even when the formula was refused, so its persistent or exposed entry
    // is still known.
    PreParseOwnId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    // A param's formula compiles to a parametrized constant, which has no free variable.
    return PreParseFormula(attributes, "param",
                           [](const char* formula)
                           { return Math::CFormulaCompiler::CompileParametrizedConstant(formula); });
}

bool CSkinModelFactory::PreParseFormulaCurve(const IConstNamedAttributes& attributes)
{
    // The variable attribute is not read here: its name is recorded like any other.
    return PreParseFormula(attributes, "curve",
                           [](const char* formula)
                           { return Math::CFormulaCompiler::CompileParametrizedFunction(formula, "x"); });
}

bool CSkinModelFactory::PreParseFormulaSurface(const IConstNamedAttributes& attributes)
{
    // A surface compiles with two variables, x then y. As with a curve, its names are recorded
    // through the compiled function.
    return PreParseFormula(
        attributes, "surface",
        [](const char* formula)
        { return Math::CFormulaCompiler::CompileParametrizedBinaryFunction(formula, "x", "y"); });
}

bool CSkinModelFactory::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    // The curve and its x parameter are recorded as referenced whether or not this element is
    // persistent or exposed. Only its own id depends on those flags.
    RegisterReferencedId(attributes, A::kCurveId);
    RegisterReferencedId(attributes, A::kXParamId);
    return PreParseOwnId(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    // A surface value param refers to three ids: the surface and both of its parameters.
    RegisterReferencedId(attributes, A::kSurfaceId);
    RegisterReferencedId(attributes, A::kXParamId);
    RegisterReferencedId(attributes, A::kYParamId);
    return PreParseOwnId(attributes);
}

void CSkinModelFactory::ReferenceIdList(const char* list)
{
    // A missing attribute arrives here as null and records nothing.
    if (list == nullptr)
    {
        return;
    }
    const Core::CCharString source(list);
    // The list is split on ';', and each token is recorded as one id. For example, "gain;pan"
    // records "gain" and then "pan".
    Core::CCharStringTokenizer tokenizer(source, ';');
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        m_exposure->Reference(tokenizer.GetToken().GetCString());
    }
}

bool CSkinModelFactory::PreParsePair(const IConstNamedAttributes& attributes, TPairReader read, bool lists)
{
    Core::CCharString first;
    Core::CCharString second;
    // The reader fills both ends. If it fails, neither end is recorded and the element fails the
    // pre-parse.
    if (!(this->*read)(attributes, first, second))
    {
        return false;
    }
    for (const Core::CCharString* ids : {&first, &second})
    {
        // With lists, each end may name several ids separated by ';'. Without lists, each end is
        // recorded whole as a single id.
        if (lists)
        {
            ReferenceIdList(ids->GetCString());
        }
        else
        {
            m_exposure->Reference(ids->GetCString());
        }
    }
    return true;
}

bool CSkinModelFactory::PreParseLink(const IConstNamedAttributes& attributes)
{
    // A plain link has one id at each end.
    return PreParsePair(attributes, &CSkinModelFactory::ReadLinkEnds, false);
}

bool CSkinModelFactory::PreParseMultiLink(const IConstNamedAttributes& attributes)
{
    // A multi-link reads its ends like a link, but each end is a ';'-separated list.
    return PreParsePair(attributes, &CSkinModelFactory::ReadLinkEnds, true);
}

bool CSkinModelFactory::PreParseConnection(const IConstNamedAttributes& attributes)
{
    return PreParsePair(attributes, &CSkinModelFactory::ReadConnectionIds, false);
}

bool CSkinModelFactory::PreParseIdLists(const IConstNamedAttributes& attributes)
{
    // Either attribute may be missing; the result is true in every case.
    ReferenceIdList(attributes.GetValue(A::kObjectIds));
    ReferenceIdList(attributes.GetValue(A::kParamIds));
    return true;
}

bool CSkinModelFactory::PreParseCollectionStart(const IConstNamedAttributes& attributes)
{
    // The copy stays the factory's, so that a parse that stops inside the element leaks nothing.
    m_recordedElement = std::make_unique<Containers::CNamedAttributes>(attributes);
    // The parser records into the factory-owned copy. The matching end handler collects both the
    // recording and the copy.
    m_parser->StartRecording(m_recordedElement.get());
    return true;
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
    // A collection's content is replayed with only the item variable set.
    return ReplayRecordedContent(false);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
    // A for-each also binds one variable per source collection.
    return ReplayRecordedContent(true);
}

bool CSkinModelFactory::ReplayRecordedContent(bool forEach)
{
    void* context = nullptr;
    // Moving the copy out empties m_recordedElement, so each recording is replayed at most once.
    // If either part is missing, the element has nothing to replay and still succeeds.
    const std::unique_ptr<IParsedTemplate> content = m_parser->StopRecording(&context);
    const std::unique_ptr<Containers::CNamedAttributes> element = std::move(m_recordedElement);
    if (content == nullptr || element == nullptr)
    {
        return true;
    }
    const char* itemName = element->GetValue(A::kItemName);
    // Without an item name attribute, the variable is called "item_id".
    const std::string item = itemName != nullptr ? itemName : "item_id";
    const char* id = element->GetValue(A::kId);
    Containers::CNamedAttributes variables;
    // The item variable becomes a pattern over the element's ids. For example, id "tracks" gives
    // item_id = "tracks[*]". Without an id the value is just "[*]".
    variables.SetValue(item.c_str(), (std::string(id != nullptr ? id : "") + "[*]").c_str());
    if (forEach)
    {
        const char* sources = element->GetValue(A::kCollectionId);
        if (sources != nullptr)
        {
            const Core::CCharString list(sources);
            Core::CCharStringTokenizer tokenizer(list, ';');
            // For each source in the collection id list, a variable named source + "_" + item is
            // bound to source + "[*]". For example, collection id "a;b" with the default item
            // gives a_item_id = "a[*]" and b_item_id = "b[*]".
            for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
            {
                const std::string source = tokenizer.GetToken().GetCString();
                variables.SetValue((source + "_" + item).c_str(), (source + "[*]").c_str());
            }
        }
    }
    // Played once, item ids become patterns that match the ids of every item built later.
    content->CreateInstance(variables, *m_parser);
    return true;
}

} // namespace Zindel::SkinEngine
