// The model's own objects, an element set over the model context: the lists of persistent and exposed ids,
// parameters, strings, curves, surfaces and the formula objects, with the description reader they share.
#include "core/attributes/NamedAttributeReaders.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/curves/CCaptureCurveValueParam.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/objects/CParamTextEnumValueBuilderString.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/surfaces/CCaptureSurfaceValueParam.h"
#include "formula/CFormulaCompiler.h"
#include "formula/FormulaSyntax.h"
#include "math/constants/CConstantFunction.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/FormulaNames.h"
#include "skin/model/FormulaObjects.h"
#include "skin/model/ModelAttributeGroups.h"
#include "skin/model/ModelElementSets.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using namespace DataModel::Objects;

namespace
{

using IConstParam = DataModel::TIConstCaptureObject<float, IConstParamInfo>;
using IConstCurve = DataModel::TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
using IConstSurface = DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

// The default kept inside the range the way the parameter keeps its values (the maximum tested first), so
// that a new parameter never starts outside its range, whatever its stored value was.
float ClampedDefault(const IConstParamInfo& info)
{
    // The default is clamped the same way the parameter clamps its values. With a range of 0 to 1,
    // a default of 1.5 returns 1 and a default of -0.2 returns 0.
    const float value = info.GetDefault();
    if (value > info.GetMax())
    {
        return info.GetMax();
    }
    return value < info.GetMin() ? info.GetMin() : value;
}

// Records every name the formula uses, then frees it; false when it did not compile.
template <class I>
bool ReferenceFormulaNames(ISkinModelExposure& exposure, Math::TIParametrizedFunction<I>* compiled)
{
    // Taking ownership here frees the compiled formula on every path, both after its names are
    // recorded and when it is null. A null pointer means the compile failed.
    const std::unique_ptr<Math::TIParametrizedFunction<I>> formula(compiled);
    if (formula == nullptr)
    {
        return false;
    }
    // Every kind of name is recorded alike. The kind is ignored, because the pre-parse only needs
    // to know which ids are referred to.
    ForEachFormulaName(*formula,
                       [&exposure](EFormulaNameKind, const char* name) { exposure.Reference(name); });
    return true;
}

// An id attribute that is present but empty counts as no id. PreParseFormula uses this to decide
// whether to check the formula at all.
bool HasId(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    return id != nullptr && *id != '\0';
}

// Handlers for the model's own objects. The build handlers create capture or formula objects and
// add them to the context's target model. The pre-parse handlers only record ids in the exposure.
// A build handler returns true without creating anything when the exposure mask of the element's
// id is zero.
class CObjectElements
{
public:
    // Only a reference is kept, so the context must outlive this object and every handler that
    // shares it.
    explicit CObjectElements(ISkinModelContext& context) : m_context(context) {}

    // Build handlers.
    bool OnPersistentIds(const IConstNamedAttributes& attributes);
    bool OnExposedIds(const IConstNamedAttributes& attributes);
    bool OnParam(const IConstNamedAttributes& attributes);
    template <class Kind>
    bool OnFormulaElement(const IConstNamedAttributes& attributes);
    bool OnString(const IConstNamedAttributes& attributes);
    bool OnCurve(const IConstNamedAttributes& attributes);
    bool OnCurveValueParam(const IConstNamedAttributes& attributes);
    bool OnSurfaceValueParam(const IConstNamedAttributes& attributes);

    // Pre-parse handlers: they record the ids the elements refer to.
    bool PreParseIdLists(const IConstNamedAttributes& attributes);
    // Used by the elements whose only reference is their own id.
    bool PreParseOwnId(const IConstNamedAttributes& attributes)
    {
        return m_context.PreParseOwnId(attributes);
    }
    bool PreParseFormulaParam(const IConstNamedAttributes& attributes);
    bool PreParseFormulaCurve(const IConstNamedAttributes& attributes);
    bool PreParseFormulaSurface(const IConstNamedAttributes& attributes);
    bool PreParseCurveValueParam(const IConstNamedAttributes& attributes);
    bool PreParseSurfaceValueParam(const IConstNamedAttributes& attributes);

    // A parameter description from the attributes named prefix + "type", "min", "max", "default",
    // "unit", "name", "comment" and "enum_values". An enumeration's texts are published as a string of
    // the target model named id + prefix + ".enum_values".
    bool ReadParamInfo(CParamInfo& info, const IConstNamedAttributes& attributes,
                       const char* prefix = nullptr);

private:
    // Maps the type attribute to a kind: 0 for "boolean", 1 for "integer" or "enumeration", and 2
    // for anything else, including an absent attribute.
    static int ReadParamKind(const IConstNamedAttributes& attributes, const char* name);
    static bool ReadNameAndComment(DataModel::IObjectInfo& info, const IConstNamedAttributes& attributes,
                                   const char* prefix = nullptr);
    // The current element's name and, while a file is read, its line, followed by ": ".
    std::string LocateElement() const;
    // The formula elements' error, the same in both passes and the same for a missing or empty
    // "formula" (false) as for one that does not compile, with the element and line (and, for a
    // formula nested too deep, the limit).
    bool HasFormula(const IConstNamedAttributes& attributes, const char* word);
    void LogInvalidFormula(const char* word, const char* formula);
    // Records the names of the formula; a missing or invalid formula of an element with an id is refused
    // with the build pass's error.
    template <class TCompile>
    bool PreParseFormula(const IConstNamedAttributes& attributes, const char* word, TCompile compile);
    // One connect command per name the formula object's formula uses, in the formula's order.
    template <class Formula, class I>
    void QueueFormulaBindings(Formula& object, const Math::TIParametrizedFunction<I>& formula);

    // The only state. Every handler reads attributes and writes the model, exposure, parser
    // messages and link queue through it.
    ISkinModelContext& m_context;
};

// What sets the three formula elements apart: the word of their messages, the compile, the reference
// flags, the descriptions read and the registration.
struct CFormulaParamKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IConstant>;
    using TObject = CFormulaParam;
    // Used both in RequireId's refusal and in the invalid-formula message, so both passes name the
    // element the same way.
    static constexpr const char* kWord = "param";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        // Runs only after HasFormula has found a non-empty formula attribute.
        return Math::CFormulaCompiler::CompileParametrizedConstant(attributes.GetValue(A::kFormula));
    }
    // A zero mask makes OnFormulaElement return true without building the object.
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetParamMask(id); }
    static bool ReadInfo(CObjectElements& elements, TObject& object, const IConstNamedAttributes& attributes)
    {
        return elements.ReadParamInfo(object.GetParamInfo(), attributes);
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        // Formula objects are registered read-only, since their value comes from the formula.
        return model.AddReadOnlyParam(id, object, flags, 1);
    }
};

struct CFormulaCurveKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IFunction>;
    using TObject = CFormulaCurve;
    static constexpr const char* kWord = "curve";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        // With no variable attribute, the curve's variable is "x".
        const char* variable = attributes.GetValue(A::kVariable);
        return Math::CFormulaCompiler::CompileParametrizedFunction(attributes.GetValue(A::kFormula),
                                                                   variable != nullptr ? variable : "x");
    }
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetCurveMask(id); }
    static bool ReadInfo(CObjectElements& elements, TObject& object, const IConstNamedAttributes& attributes)
    {
        CCurveInfo& info = object.GetCurveInfo();
        // The X result is kept aside so that Y is still read when X fails. The result is true only
        // when both reads succeed.
        const bool x = elements.ReadParamInfo(info.GetXParamInfo(), attributes, A::kXPrefix);
        return elements.ReadParamInfo(info.GetYParamInfo(), attributes, A::kYPrefix) && x;
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        return model.AddReadOnlyCurve(id, object, flags, 1);
    }
};

struct CFormulaSurfaceKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IBinaryFunction>;
    using TObject = CFormulaSurface;
    static constexpr const char* kWord = "surface";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        const char* variable = attributes.GetValue(A::kVariable);
        // The first variable can be renamed through the variable attribute. The second is always
        // "y".
        return Math::CFormulaCompiler::CompileParametrizedBinaryFunction(
            attributes.GetValue(A::kFormula), variable != nullptr ? variable : "x", "y");
    }
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetSurfaceMask(id); }
    static bool ReadInfo(CObjectElements& elements, TObject& object, const IConstNamedAttributes& attributes)
    {
        CSurfaceInfo& info = object.GetSurfaceInfo();
        const bool x = elements.ReadParamInfo(info.GetXAxisParamInfo(), attributes, A::kXPrefix);
        const bool y = elements.ReadParamInfo(info.GetYAxisParamInfo(), attributes, A::kYPrefix);
        // Z is evaluated first in the expression, so all three descriptions are always read before
        // the results are combined.
        return elements.ReadParamInfo(info.GetZAxisParamInfo(), attributes, A::kZPrefix) && x && y;
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        return model.AddReadOnlySurface(id, object, flags, 1);
    }
};

std::string CObjectElements::LocateElement() const
{
    std::string where = m_context.GetParser().GetCurrentElementName();
    if (const unsigned long long line = m_context.GetParser().GetCurrentLine(); line > 0)
    {
        where += ", line " + std::to_string(line);
    }
    return where + ": ";
}

// Both a missing formula and an empty one take the same error path as a formula that fails to
// compile.
bool CObjectElements::HasFormula(const IConstNamedAttributes& attributes, const char* word)
{
    const char* formula = attributes.GetValue(A::kFormula);
    if (formula != nullptr && *formula != '\0')
    {
        return true;
    }
    LogInvalidFormula(word, formula);
    return false;
}

void CObjectElements::LogInvalidFormula(const char* word, const char* formula)
{
    std::string message = LocateElement() + "Cannot create " + word + ", invalid formula.";
    // The one refusal that a formula valid in itself meets: say so, or the author looks for a typo.
    if (Math::Formula::GetNestingDepth(formula) > Math::Formula::kMaxNesting)
    {
        message +=
            " Its parentheses nest deeper than " + std::to_string(Math::Formula::kMaxNesting) + " levels.";
    }
    m_context.LogMessage(IMessageLog::kError, message.c_str());
}

// IsAttributeEqual compares the named attribute with the literal, so any other or missing type
// falls through to 2.
int CObjectElements::ReadParamKind(const IConstNamedAttributes& attributes, const char* name)
{
    if (Containers::IsAttributeEqual(attributes, name, "boolean"))
    {
        return 0;
    }
    if (Containers::IsAttributeEqual(attributes, name, "integer") ||
        Containers::IsAttributeEqual(attributes, name, "enumeration"))
    {
        return 1;
    }
    return 2;
}

bool CObjectElements::ReadNameAndComment(DataModel::IObjectInfo& info,
                                         const IConstNamedAttributes& attributes, const char* prefix)
{
    // A null prefix reads the unprefixed attributes.
    const std::string p = prefix != nullptr ? prefix : "";
    info.SetName(attributes.GetValue((p + A::kName).c_str()));
    info.SetComment(attributes.GetValue((p + A::kComment).c_str()));
    // Always true. The result exists so that callers can combine it with the other reads.
    return true;
}

bool CObjectElements::ReadParamInfo(CParamInfo& info, const IConstNamedAttributes& attributes,
                                    const char* prefix)
{
    // Each attribute name is the prefix joined to the base name, so one description reader serves
    // the plain parameter and the X, Y and Z axes of curves and surfaces.
    const std::string p = prefix != nullptr ? prefix : "";
    const std::string type = p + A::kType;
    const std::string max = p + A::kMax;
    info.SetKind(ReadParamKind(attributes, type.c_str()));
    // A boolean's range is set to 0..1 before the attributes are read, so an explicit min or max
    // still overrides it.
    if (info.GetKind() == 0)
    {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    // Max is read before min, and each keeps the info's current value when its attribute is
    // absent.
    info.SetMax(Containers::GetFloatAttribute(attributes, max.c_str(), info.GetMax()));
    info.SetMin(Containers::GetFloatAttribute(attributes, (p + A::kMin).c_str(), info.GetMin()));
    info.SetDefault(Containers::GetFloatAttribute(attributes, (p + A::kDefault).c_str(), info.GetDefault()));
    info.SetUnit(attributes.GetValue((p + A::kUnit).c_str()));
    bool result = ReadNameAndComment(info, attributes, prefix);

    // Enumeration texts are used only when the type is "enumeration"; for any other type they are
    // ignored.
    const char* texts = attributes.GetValue((p + A::kEnumValues).c_str());
    if (texts == nullptr || !Containers::IsAttributeEqual(attributes, type.c_str(), "enumeration"))
    {
        return result;
    }
    // Counted in floats: a list of any length gives a finite range that ends at min + n.
    const float count =
        static_cast<float>(std::count(texts, texts + std::char_traits<char>::length(texts), ';'));
    // The warning is given only when max was written explicitly. A max that was defaulted is
    // replaced without a message.
    if (attributes.GetValue(max.c_str()) != nullptr && info.GetMax() - info.GetMin() != count)
    {
        m_context.LogMessage(
            IMessageLog::kWarning,
            "the number of values in the enumeration list is different from specified min/max range");
    }
    // The range always follows the list, whatever max said.
    info.SetMax(info.GetMin() + count);
    auto* builder = new CParamTextEnumValueBuilderString(info);
    builder->SetValue(texts);
    builder->GetStringInfo().SetName("Enum Values");
    const char* id = attributes.GetValue(A::kId);
    // For id "gain" and no prefix, this gives "gain.enum_values". An axis adds its prefix between
    // the id and ".enum_values". A missing id leaves only prefix + ".enum_values".
    const std::string name = std::string(id != nullptr ? id : "") + p + ".enum_values";
    // The result is false when the string cannot be added or when the earlier reads failed.
    return m_context.GetTargetModel().AddString(name.c_str(), builder, 7, 1) && result;
}

// RequireId returns null when there is no usable id, and the element is then refused. A zero mask
// means nothing exposes or references the id, so the element is accepted and skipped.
bool CObjectElements::OnParam(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "parameter");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* param = new CCaptureParam();
    const bool result = ReadParamInfo(param->GetParamInfo(), attributes);
    // The description must be read first, because the starting value is clamped to the range it
    // sets.
    param->SetValue(ClampedDefault(param->GetInfo()));
    // When the model refuses the parameter, persistence and exposure are not recorded.
    if (!m_context.GetTargetModel().AddParam(id, param, flags, 1))
    {
        return false;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    return result;
}

// Connections are queued, not made, because a name may refer to an object that a later element
// declares.
template <class Formula, class I>
void CObjectElements::QueueFormulaBindings(Formula& object, const Math::TIParametrizedFunction<I>& formula)
{
    ForEachFormulaName(
        formula,
        [this, &object](EFormulaNameKind kind, const char* name)
        {
            // The kind chooses both the captured interface and the formula object's connect
            // method. For example, a curve name is bound through ConnectCurve to an IConstCurve.
            switch (kind)
            {
            case EFormulaNameKind::kParam:
                m_context.QueueLink(new TConnectByRefWithIdCommand<Formula, IConstParam>(
                    &m_context.GetObjectsDictionary(), &object, &Formula::ConnectParam, name));
                break;
            case EFormulaNameKind::kCurve:
                m_context.QueueLink(new TConnectByRefWithIdCommand<Formula, IConstCurve>(
                    &m_context.GetObjectsDictionary(), &object, &Formula::ConnectCurve, name));
                break;
            case EFormulaNameKind::kSurface:
                m_context.QueueLink(new TConnectByRefWithIdCommand<Formula, IConstSurface>(
                    &m_context.GetObjectsDictionary(), &object, &Formula::ConnectSurface, name));
                break;
            }
        });
}

// The formula is compiled before the reference check, so that an invalid one is reported even when
// nothing refers to the element.
template <class Kind>
bool CObjectElements::OnFormulaElement(const IConstNamedAttributes& attributes)
{
    // Refusals come in a fixed order: missing id, then missing formula, then failed compile, and
    // only then the mask check.
    const char* id = m_context.RequireId(attributes, Kind::kWord);
    if (id == nullptr)
    {
        return false;
    }
    if (!HasFormula(attributes, Kind::kWord))
    {
        return false;
    }
    // The compile goes through the kind, so a curve or surface gets its variable attribute here,
    // unlike in the pre-parse.
    std::unique_ptr<typename Kind::TFormula> formula(Kind::Compile(attributes));
    if (formula == nullptr)
    {
        LogInvalidFormula(Kind::kWord, attributes.GetValue(A::kFormula));
        return false;
    }
    const int flags = Kind::GetMask(m_context.GetExposure(), id);
    if (flags == 0)
    {
        return true;
    }
    // Taken before the release, so the names can still be walked after the object owns the
    // formula.
    const typename Kind::TFormula& names = *formula;
    auto* object = new typename Kind::TObject(formula.release());
    const bool result = Kind::ReadInfo(*this, *object, attributes);
    // When the model refuses the object, neither its persistence nor its bindings are recorded.
    if (!Kind::Add(m_context.GetTargetModel(), id, object, flags))
    {
        return false;
    }
    m_context.RecordPersistentAndExposed(id, attributes);
    // The bindings are queued only after the object is in the model, in the order the formula
    // names its inputs.
    QueueFormulaBindings(*object, names);
    return result;
}

// Uses the general mask rather than a parameter, curve or surface mask.
bool CObjectElements::OnString(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "string");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* string = new CCaptureString();
    // A missing default attribute passes null to SetDefault.
    string->GetStringInfo().SetDefault(attributes.GetValue(A::kDefault));
    ReadNameAndComment(string->GetStringInfo(), attributes);
    // The string starts at its default.
    string->SetValue(string->GetStringInfo().GetDefault());
    // The add's result is the handler's result. Persistence and exposure are recorded either way.
    const bool result = m_context.GetTargetModel().AddString(id, string, flags, 1);
    m_context.RecordPersistentAndExposed(id, attributes);
    return result;
}

bool CObjectElements::OnCurve(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetCurveMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* curve = new CCaptureCurve();
    CCurveInfo& info = curve->GetCurveInfo();
    // The Y description is read even when the X read fails. Both results are combined with the
    // add's.
    bool result = ReadParamInfo(info.GetXParamInfo(), attributes, A::kXPrefix);
    result = ReadParamInfo(info.GetYParamInfo(), attributes, A::kYPrefix) && result;
    // Until its value is set, the curve is the constant function of the Y axis default.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = m_context.GetTargetModel().AddCurve(id, curve, flags, 1) && result;
    m_context.RecordPersistentAndExposed(id, attributes);
    return result;
}

// A read-only parameter whose value is read from a curve at an X parameter, both found by id once
// the queued links run.
bool CObjectElements::OnCurveValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    // Bound to the fallbacks, so that it reads a value before its links run.
    auto* param = new CCaptureCurveValueParam(&m_context.GetTargetModel().GetFallbackCurve(),
                                              &m_context.GetTargetModel().GetFallbackParam());
    // The parameter is in the model before its ids are checked, so a refusal below happens after
    // it is added.
    if (!m_context.GetTargetModel().AddReadOnlyParam(id, param, flags, 1))
    {
        return false;
    }
    const char* curveId = attributes.GetValue(A::kCurveId);
    const char* xId = attributes.GetValue(A::kXParamId);
    // Both curve_id and x_param_id are needed. The curve link is queued before x_param_id is
    // checked.
    if (curveId != nullptr)
    {
        m_context.QueueLink(new TConnectCommand<CCaptureCurveValueParam, IConstCurve>(
            &m_context.GetObjectsDictionary(), param, &CCaptureCurveValueParam::SetCurve, curveId));
        if (xId != nullptr)
        {
            m_context.QueueLink(new TConnectCommand<CCaptureCurveValueParam, IConstParam>(
                &m_context.GetObjectsDictionary(), param, &CCaptureCurveValueParam::SetXParam, xId));
            return true;
        }
    }
    // Reached when either id attribute is absent.
    m_context.LogMessage(IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool CObjectElements::OnSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = m_context.RequireId(attributes, "surface");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_context.GetExposure().GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    // The X and Y inputs both start on the same fallback parameter until their links replace them.
    auto* param = new CCaptureSurfaceValueParam(&m_context.GetTargetModel().GetFallbackSurface(),
                                                &m_context.GetTargetModel().GetFallbackParam(),
                                                &m_context.GetTargetModel().GetFallbackParam());
    if (!m_context.GetTargetModel().AddReadOnlyParam(id, param, flags, 1))
    {
        return false;
    }
    using TSurfaceCommand = TConnectCommand<CCaptureSurfaceValueParam, IConstSurface>;
    using TParamCommand = TConnectCommand<CCaptureSurfaceValueParam, IConstParam>;
    const char* surfaceId = attributes.GetValue(A::kSurfaceId);
    const char* xId = attributes.GetValue(A::kXParamId);
    const char* yId = attributes.GetValue(A::kYParamId);
    // Each binding is queued only when every binding before it could be.
    if (surfaceId != nullptr)
    {
        m_context.QueueLink(new TSurfaceCommand(&m_context.GetObjectsDictionary(), param,
                                                &CCaptureSurfaceValueParam::SetSurface, surfaceId));
        if (xId != nullptr)
        {
            m_context.QueueLink(new TParamCommand(&m_context.GetObjectsDictionary(), param,
                                                  &CCaptureSurfaceValueParam::SetXParam, xId));
            if (yId != nullptr)
            {
                m_context.QueueLink(new TParamCommand(&m_context.GetObjectsDictionary(), param,
                                                      &CCaptureSurfaceValueParam::SetYParam, yId));
                return true;
            }
        }
    }
    // Reached when any of the three id attributes is absent.
    m_context.LogMessage(IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

// param_ids takes precedence. object_ids is read only when param_ids is absent, so param_ids=""
// with object_ids="a;b" adds nothing.
bool CObjectElements::OnPersistentIds(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetValue(A::kParamIds);
    if (ids == nullptr)
    {
        ids = attributes.GetValue(A::kObjectIds);
    }
    if (ids != nullptr && *ids != '\0')
    {
        // The whole list is passed unsplit to the context.
        m_context.AddPersistentId(ids);
    }
    return true;
}

// Only object_ids is read here, although the pre-parse of this element also references param_ids.
bool CObjectElements::OnExposedIds(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetValue(A::kObjectIds);
    if (ids != nullptr && *ids != '\0')
    {
        m_context.AddExposedId(ids);
    }
    return true;
}

template <class TCompile>
bool CObjectElements::PreParseFormula(const IConstNamedAttributes& attributes, const char* word,
                                      TCompile compile)
{
    // Without an id the build pass reports the element; with one, a formula that the build would refuse
    // is refused here with the build's own error, so that a skin never fails without saying why.
    bool result = true;
    // Elements without an id skip the formula check entirely.
    if (HasId(attributes))
    {
        result = HasFormula(attributes, word);
        // The compile result is only used to record the names. ReferenceFormulaNames frees it.
        if (result &&
            !ReferenceFormulaNames(m_context.GetExposure(), compile(attributes.GetValue(A::kFormula))))
        {
            LogInvalidFormula(word, attributes.GetValue(A::kFormula));
            result = false;
        }
    }
    // The own id is pre-parsed whatever the formula check gave, and its result is not used.
    m_context.PreParseOwnId(attributes);
    return result;
}

bool CObjectElements::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    // The word matches CFormulaParamKind::kWord, so the pre-parse error reads the same as the
    // build error.
    return PreParseFormula(attributes, "param",
                           [](const char* formula)
                           { return Math::CFormulaCompiler::CompileParametrizedConstant(formula); });
}

bool CObjectElements::PreParseFormulaCurve(const IConstNamedAttributes& attributes)
{
    // The variable attribute is not read here: its name is recorded like any other.
    return PreParseFormula(attributes, "curve",
                           [](const char* formula)
                           { return Math::CFormulaCompiler::CompileParametrizedFunction(formula, "x"); });
}

bool CObjectElements::PreParseFormulaSurface(const IConstNamedAttributes& attributes)
{
    // The second variable is "y", as in the build pass.
    return PreParseFormula(
        attributes, "surface",
        [](const char* formula)
        { return Math::CFormulaCompiler::CompileParametrizedBinaryFunction(formula, "x", "y"); });
}

bool CObjectElements::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    // The referenced ids are recorded before the element's own id.
    m_context.RegisterReferencedId(attributes, A::kCurveId);
    m_context.RegisterReferencedId(attributes, A::kXParamId);
    return m_context.PreParseOwnId(attributes);
}

bool CObjectElements::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    // The same order as PreParseCurveValueParam, with one more referenced id.
    m_context.RegisterReferencedId(attributes, A::kSurfaceId);
    m_context.RegisterReferencedId(attributes, A::kXParamId);
    m_context.RegisterReferencedId(attributes, A::kYParamId);
    return m_context.PreParseOwnId(attributes);
}

bool CObjectElements::PreParseIdLists(const IConstNamedAttributes& attributes)
{
    // All three id-list elements reference both lists, each split at ";".
    ReferenceListed(m_context.GetExposure(), attributes.GetValue(A::kObjectIds));
    ReferenceListed(m_context.GetExposure(), attributes.GetValue(A::kParamIds));
    return true;
}

// The table is static, so the SElementInfo pointers that AppendElementInfos hands out stay valid
// for the program's life.
TConstList<TModelRow<CObjectElements>> ObjectElementRows()
{
    namespace G = ModelAttributeGroups;
    using E = CObjectElements;
    static constexpr const char* kIdLists[] = {A::kObjectIds, A::kParamIds};
    static constexpr const char* kId[] = {A::kId};
    static constexpr const char* kStringAttributes[] = {A::kComment, A::kDefault, A::kId, A::kName};
    static constexpr const char* kFormulaAttributes[] = {A::kFormula, A::kId};
    static constexpr const char* kFormulaFunctionAttributes[] = {A::kFormula, A::kId, A::kVariable};
    static constexpr const char* kCurveValueIds[] = {A::kCurveId, A::kXParamId};
    static constexpr const char* kSurfaceValueIds[] = {A::kSurfaceId, A::kXParamId, A::kYParamId};
    // Attribute groups by element kind: one for storage only, then one per axis, always with
    // storage last.
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr const SAttributeGroup* kParam[] = {&G::kParam, &G::kStorage};
    static constexpr const SAttributeGroup* kCurve[] = {&G::kXAxis, &G::kYAxis, &G::kStorage};
    static constexpr const SAttributeGroup* kSurface[] = {&G::kXAxis, &G::kYAxis, &G::kZAxis, &G::kStorage};
    // Every row leaves both end handlers null, so none of these elements handles its own end.
    // FORMULA_SURFACE and the value parameters belong to the curves section.
    static constexpr TModelRow<E> kRows[] = {
        ModelRow({"PERSISTENT_PARAMS", G::kModelSection, kIdLists, {}, {}}, &E::OnPersistentIds,
                 &E::PreParseIdLists),
        ModelRow({"PERSISTENT_OBJECTS", G::kModelSection, kIdLists, {}, {}}, &E::OnPersistentIds,
                 &E::PreParseIdLists),
        ModelRow({"EXPOSED_OBJECTS", G::kModelSection, kIdLists, {}, {}}, &E::OnExposedIds,
                 &E::PreParseIdLists),
        ModelRow({"PARAM", G::kParamsSection, {}, kId, kParam}, &E::OnParam, &E::PreParseOwnId),
        ModelRow({"STRING", G::kParamsSection, {}, kStringAttributes, kStored}, &E::OnString,
                 &E::PreParseOwnId),
        ModelRow({"FORMULA_PARAM", G::kParamsSection, {}, kFormulaAttributes, kParam},
                 &E::OnFormulaElement<CFormulaParamKind>, &E::PreParseFormulaParam),
        ModelRow({"CURVE", G::kCurvesSection, {}, kId, kCurve}, &E::OnCurve, &E::PreParseOwnId),
        ModelRow({"FORMULA_CURVE", G::kCurvesSection, {}, kFormulaFunctionAttributes, kCurve},
                 &E::OnFormulaElement<CFormulaCurveKind>, &E::PreParseFormulaCurve),
        ModelRow({"FORMULA_SURFACE", G::kCurvesSection, {}, kFormulaFunctionAttributes, kSurface},
                 &E::OnFormulaElement<CFormulaSurfaceKind>, &E::PreParseFormulaSurface),
        ModelRow({"CURVE_VALUE_PARAM", G::kCurvesSection, kCurveValueIds, kId, kStored},
                 &E::OnCurveValueParam, &E::PreParseCurveValueParam),
        ModelRow({"SURFACE_VALUE_PARAM", G::kCurvesSection, kSurfaceValueIds, kId, kStored},
                 &E::OnSurfaceValueParam, &E::PreParseSurfaceValueParam),
    };
    // The static array converts to the constant list that both passes iterate.
    return kRows;
}

} // namespace

void AddObjectElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse)
{
    // Each call makes a new CObjectElements, shared through the shared_ptr by every row's handlers
    // for that pass. preParse selects which handler set is registered.
    AddModelElementRows(registry, std::make_shared<CObjectElements>(context), ObjectElementRows(), preParse);
}

void AppendObjectElementInfos(std::vector<const SElementInfo*>& infos)
{
    // Reading the descriptions needs no context, since only the static rows are walked.
    AppendElementInfos(ObjectElementRows(), infos);
}

} // namespace Zindel::SkinEngine
