// The model factory's second pass: the MODEL element and the handlers that build parameters, strings,
// curves, surfaces and formulas, and the description reader they share.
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
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/FormulaNames.h"
#include "skin/model/FormulaObjects.h"
#include "skin/model/ModelAttributeGroups.h"

#include <algorithm>
#include <iterator>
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
    const float value = info.GetDefault();
    if (value > info.GetMax())
    {
        return info.GetMax();
    }
    return value < info.GetMin() ? info.GetMin() : value;
}

} // namespace

const char* CSkinModelFactory::RequireId(const IConstNamedAttributes& attributes, const char* word)
{
    const char* id = attributes.GetValue(A::kId);
    if (id != nullptr && *id != '\0')
    {
        return id;
    }
    LogMessage(IMessageLog::kError, (std::string("Cannot create ") + word + ", id field is empty.").c_str());
    return nullptr;
}

std::string CSkinModelFactory::LocateElement() const
{
    std::string where = m_parser->GetCurrentElementName();
    if (const unsigned long long line = m_parser->GetCurrentLine(); line > 0)
    {
        where += ", line " + std::to_string(line);
    }
    return where + ": ";
}

bool CSkinModelFactory::HasFormula(const IConstNamedAttributes& attributes, const char* word)
{
    const char* formula = attributes.GetValue(A::kFormula);
    if (formula != nullptr && *formula != '\0')
    {
        return true;
    }
    LogMessage(IMessageLog::kError,
               (LocateElement() + "Cannot create " + word + ", formula field is empty.").c_str());
    return false;
}

void CSkinModelFactory::LogInvalidFormula(const char* word, const char* formula)
{
    std::string message = LocateElement() + "Cannot create " + word + ", invalid formula.";
    // The one refusal that a formula valid in itself meets: say so, or the author looks for a typo.
    if (Math::Formula::GetNestingDepth(formula) > Math::Formula::kMaxNesting)
    {
        message +=
            " Its parentheses nest deeper than " + std::to_string(Math::Formula::kMaxNesting) + " levels.";
    }
    LogMessage(IMessageLog::kError, message.c_str());
}

int CSkinModelFactory::ReadParamKind(const IConstNamedAttributes& attributes, const char* name)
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

bool CSkinModelFactory::ReadNameAndComment(DataModel::IObjectInfo& info,
                                           const IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string p = prefix != nullptr ? prefix : "";
    info.SetName(attributes.GetValue((p + A::kName).c_str()));
    info.SetComment(attributes.GetValue((p + A::kComment).c_str()));
    return true;
}

bool CSkinModelFactory::ReadParamInfo(CParamInfo& info, const IConstNamedAttributes& attributes,
                                      const char* prefix)
{
    const std::string p = prefix != nullptr ? prefix : "";
    const std::string type = p + A::kType;
    const std::string max = p + A::kMax;
    info.SetKind(ReadParamKind(attributes, type.c_str()));
    if (info.GetKind() == 0)
    {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    info.SetMax(Containers::GetFloatAttribute(attributes, max.c_str(), info.GetMax()));
    info.SetMin(Containers::GetFloatAttribute(attributes, (p + A::kMin).c_str(), info.GetMin()));
    info.SetDefault(Containers::GetFloatAttribute(attributes, (p + A::kDefault).c_str(), info.GetDefault()));
    info.SetUnit(attributes.GetValue((p + A::kUnit).c_str()));
    bool result = ReadNameAndComment(info, attributes, prefix);

    const char* texts = attributes.GetValue((p + A::kEnumValues).c_str());
    if (texts == nullptr || !Containers::IsAttributeEqual(attributes, type.c_str(), "enumeration"))
    {
        return result;
    }
    // Counted in floats: a list of any length gives a finite range that ends at min + n.
    const float count =
        static_cast<float>(std::count(texts, texts + std::char_traits<char>::length(texts), ';'));
    if (attributes.GetValue(max.c_str()) != nullptr && info.GetMax() - info.GetMin() != count)
    {
        LogMessage(IMessageLog::kWarning,
                   "the number of values in the enumeration list is different from specified min/max range");
    }
    info.SetMax(info.GetMin() + count);
    auto* builder = new CParamTextEnumValueBuilderString(info);
    builder->SetValue(texts);
    builder->GetStringInfo().SetName("Enum Values");
    const char* id = attributes.GetValue(A::kId);
    const std::string name = std::string(id != nullptr ? id : "") + p + ".enum_values";
    return m_model->AddString(name.c_str(), builder, 7, 1) && result;
}

bool CSkinModelFactory::OnParam(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "parameter");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* param = new CCaptureParam();
    const bool result = ReadParamInfo(param->GetParamInfo(), attributes);
    param->SetValue(ClampedDefault(param->GetInfo()));
    if (!m_model->AddParam(id, param, flags, 1))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    return result;
}

template <class Formula, class I>
void CSkinModelFactory::QueueFormulaBindings(Formula& object, const Math::TIParametrizedFunction<I>& formula)
{
    ForEachFormulaName(formula,
                       [this, &object](EFormulaNameKind kind, const char* name)
                       {
                           switch (kind)
                           {
                           case EFormulaNameKind::kParam:
                               QueueLink(new TConnectByRefWithIdCommand<Formula, IConstParam>(
                                   m_dictionary, &object, &Formula::ConnectParam, name));
                               break;
                           case EFormulaNameKind::kCurve:
                               QueueLink(new TConnectByRefWithIdCommand<Formula, IConstCurve>(
                                   m_dictionary, &object, &Formula::ConnectCurve, name));
                               break;
                           case EFormulaNameKind::kSurface:
                               QueueLink(new TConnectByRefWithIdCommand<Formula, IConstSurface>(
                                   m_dictionary, &object, &Formula::ConnectSurface, name));
                               break;
                           }
                       });
}

// What sets the three formula elements apart: the word of their messages, the compile, the reference
// flags, the descriptions read and the registration.
struct CSkinModelFactory::CFormulaParamKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IConstant>;
    using TObject = CFormulaParam;
    static constexpr const char* kWord = "param";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        return Math::CFormulaCompiler::CompileParametrizedConstant(attributes.GetValue(A::kFormula));
    }
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetParamMask(id); }
    static bool ReadInfo(CSkinModelFactory& factory, TObject& object, const IConstNamedAttributes& attributes)
    {
        return factory.ReadParamInfo(object.GetParamInfo(), attributes);
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        return model.AddReadOnlyParam(id, object, flags, 1);
    }
};

struct CSkinModelFactory::CFormulaCurveKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IFunction>;
    using TObject = CFormulaCurve;
    static constexpr const char* kWord = "curve";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        const char* variable = attributes.GetValue(A::kVariable);
        return Math::CFormulaCompiler::CompileParametrizedFunction(attributes.GetValue(A::kFormula),
                                                                   variable != nullptr ? variable : "x");
    }
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetCurveMask(id); }
    static bool ReadInfo(CSkinModelFactory& factory, TObject& object, const IConstNamedAttributes& attributes)
    {
        CCurveInfo& info = object.GetCurveInfo();
        const bool x = factory.ReadParamInfo(info.GetXParamInfo(), attributes, A::kXPrefix);
        return factory.ReadParamInfo(info.GetYParamInfo(), attributes, A::kYPrefix) && x;
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        return model.AddReadOnlyCurve(id, object, flags, 1);
    }
};

struct CSkinModelFactory::CFormulaSurfaceKind
{
    using TFormula = Math::TIParametrizedFunction<Math::IBinaryFunction>;
    using TObject = CFormulaSurface;
    static constexpr const char* kWord = "surface";
    static TFormula* Compile(const IConstNamedAttributes& attributes)
    {
        const char* variable = attributes.GetValue(A::kVariable);
        return Math::CFormulaCompiler::CompileParametrizedBinaryFunction(
            attributes.GetValue(A::kFormula), variable != nullptr ? variable : "x", "y");
    }
    static int GetMask(ISkinModelExposure& exposure, const char* id) { return exposure.GetSurfaceMask(id); }
    static bool ReadInfo(CSkinModelFactory& factory, TObject& object, const IConstNamedAttributes& attributes)
    {
        CSurfaceInfo& info = object.GetSurfaceInfo();
        const bool x = factory.ReadParamInfo(info.GetXAxisParamInfo(), attributes, A::kXPrefix);
        const bool y = factory.ReadParamInfo(info.GetYAxisParamInfo(), attributes, A::kYPrefix);
        return factory.ReadParamInfo(info.GetZAxisParamInfo(), attributes, A::kZPrefix) && x && y;
    }
    static bool Add(ISkinModel& model, const char* id, TObject* object, int flags)
    {
        return model.AddReadOnlySurface(id, object, flags, 1);
    }
};

// The formula is compiled before the reference check, so that an invalid one is reported even when
// nothing refers to the element.
template <class Kind>
bool CSkinModelFactory::OnFormulaElement(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, Kind::kWord);
    if (id == nullptr)
    {
        return false;
    }
    if (!HasFormula(attributes, Kind::kWord))
    {
        return false;
    }
    std::unique_ptr<typename Kind::TFormula> formula(Kind::Compile(attributes));
    if (formula == nullptr)
    {
        LogInvalidFormula(Kind::kWord, attributes.GetValue(A::kFormula));
        return false;
    }
    const int flags = Kind::GetMask(*m_exposure, id);
    if (flags == 0)
    {
        return true;
    }
    const typename Kind::TFormula& names = *formula;
    auto* object = new typename Kind::TObject(formula.release());
    const bool result = Kind::ReadInfo(*this, *object, attributes);
    if (!Kind::Add(*m_model, id, object, flags))
    {
        return false;
    }
    RecordPersistentAndExposed(id, attributes);
    QueueFormulaBindings(*object, names);
    return result;
}

bool CSkinModelFactory::OnString(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "string");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* string = new CCaptureString();
    string->GetStringInfo().SetDefault(attributes.GetValue(A::kDefault));
    ReadNameAndComment(string->GetStringInfo(), attributes);
    string->SetValue(string->GetStringInfo().GetDefault());
    const bool result = m_model->AddString(id, string, flags, 1);
    RecordPersistentAndExposed(id, attributes);
    return result;
}

bool CSkinModelFactory::OnCurve(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetCurveMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* curve = new CCaptureCurve();
    CCurveInfo& info = curve->GetCurveInfo();
    bool result = ReadParamInfo(info.GetXParamInfo(), attributes, A::kXPrefix);
    result = ReadParamInfo(info.GetYParamInfo(), attributes, A::kYPrefix) && result;
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = m_model->AddCurve(id, curve, flags, 1) && result;
    RecordPersistentAndExposed(id, attributes);
    return result;
}

bool CSkinModelFactory::OnCurveValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "curve");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    // Bound to the fallbacks, so that it reads a value before its links run.
    auto* param = new CCaptureCurveValueParam(&m_model->GetFallbackCurve(), &m_model->GetFallbackParam());
    if (!m_model->AddReadOnlyParam(id, param, flags, 1))
    {
        return false;
    }
    const char* curveId = attributes.GetValue(A::kCurveId);
    const char* xId = attributes.GetValue(A::kXParamId);
    if (curveId != nullptr)
    {
        QueueLink(new TConnectCommand<CCaptureCurveValueParam, IConstCurve>(
            m_dictionary, param, &CCaptureCurveValueParam::SetCurve, curveId));
        if (xId != nullptr)
        {
            QueueLink(new TConnectCommand<CCaptureCurveValueParam, IConstParam>(
                m_dictionary, param, &CCaptureCurveValueParam::SetXParam, xId));
            return true;
        }
    }
    LogMessage(IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool CSkinModelFactory::OnSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = RequireId(attributes, "surface");
    if (id == nullptr)
    {
        return false;
    }
    const int flags = m_exposure->GetParamMask(id);
    if (flags == 0)
    {
        return true;
    }
    auto* param = new CCaptureSurfaceValueParam(&m_model->GetFallbackSurface(), &m_model->GetFallbackParam(),
                                                &m_model->GetFallbackParam());
    if (!m_model->AddReadOnlyParam(id, param, flags, 1))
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
        QueueLink(
            new TSurfaceCommand(m_dictionary, param, &CCaptureSurfaceValueParam::SetSurface, surfaceId));
        if (xId != nullptr)
        {
            QueueLink(new TParamCommand(m_dictionary, param, &CCaptureSurfaceValueParam::SetXParam, xId));
            if (yId != nullptr)
            {
                QueueLink(new TParamCommand(m_dictionary, param, &CCaptureSurfaceValueParam::SetYParam, yId));
                return true;
            }
        }
    }
    LogMessage(IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

bool CSkinModelFactory::OnPersistentIds(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetValue(A::kParamIds);
    if (ids == nullptr)
    {
        ids = attributes.GetValue(A::kObjectIds);
    }
    if (ids != nullptr && *ids != '\0')
    {
        AddPersistentId(ids);
    }
    return true;
}

bool CSkinModelFactory::OnExposedIds(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetValue(A::kObjectIds);
    if (ids != nullptr && *ids != '\0')
    {
        AppendToList(m_exposedIds, ids);
    }
    return true;
}

CSkinModelFactory::CElementTable CSkinModelFactory::ModelElementTable()
{
    namespace G = ModelAttributeGroups;
    using F = CSkinModelFactory;
    static constexpr const char* kModelAttributes[] = {A::kId, A::kRefreshTimeMs};
    static constexpr const char* kIdLists[] = {A::kObjectIds, A::kParamIds};
    static constexpr const char* kId[] = {A::kId};
    static constexpr const char* kStringAttributes[] = {A::kComment, A::kDefault, A::kId, A::kName};
    static constexpr const char* kFormulaAttributes[] = {A::kFormula, A::kId};
    static constexpr const char* kFormulaFunctionAttributes[] = {A::kFormula, A::kId, A::kVariable};
    static constexpr const char* kCurveValueIds[] = {A::kCurveId, A::kXParamId};
    static constexpr const char* kSurfaceValueIds[] = {A::kSurfaceId, A::kXParamId, A::kYParamId};
    static constexpr const SAttributeGroup* kStored[] = {&G::kStorage};
    static constexpr const SAttributeGroup* kParam[] = {&G::kParam, &G::kStorage};
    static constexpr const SAttributeGroup* kCurve[] = {&G::kXAxis, &G::kYAxis, &G::kStorage};
    static constexpr const SAttributeGroup* kSurface[] = {&G::kXAxis, &G::kYAxis, &G::kZAxis, &G::kStorage};
    static constexpr CElementRow kRows[] = {
        {{"MODEL", G::kModelSection, {}, kModelAttributes, {}}, &F::OnModelStart, nullptr, &F::OnModelEnd},
        {{"PERSISTENT_PARAMS", G::kModelSection, kIdLists, {}, {}}, &F::OnPersistentIds, &F::PreParseIdLists},
        {{"PERSISTENT_OBJECTS", G::kModelSection, kIdLists, {}, {}},
         &F::OnPersistentIds,
         &F::PreParseIdLists},
        {{"EXPOSED_OBJECTS", G::kModelSection, kIdLists, {}, {}}, &F::OnExposedIds, &F::PreParseIdLists},
        {{"PARAM", G::kParamsSection, {}, kId, kParam}, &F::OnParam, &F::PreParseOwnId},
        {{"STRING", G::kParamsSection, {}, kStringAttributes, kStored}, &F::OnString, &F::PreParseOwnId},
        {{"FORMULA_PARAM", G::kParamsSection, {}, kFormulaAttributes, kParam},
         &F::OnFormulaElement<CFormulaParamKind>,
         &F::PreParseFormulaParam},
        {{"CURVE", G::kCurvesSection, {}, kId, kCurve}, &F::OnCurve, &F::PreParseOwnId},
        {{"FORMULA_CURVE", G::kCurvesSection, {}, kFormulaFunctionAttributes, kCurve},
         &F::OnFormulaElement<CFormulaCurveKind>,
         &F::PreParseFormulaCurve},
        {{"FORMULA_SURFACE", G::kCurvesSection, {}, kFormulaFunctionAttributes, kSurface},
         &F::OnFormulaElement<CFormulaSurfaceKind>,
         &F::PreParseFormulaSurface},
        {{"CURVE_VALUE_PARAM", G::kCurvesSection, kCurveValueIds, kId, kStored},
         &F::OnCurveValueParam,
         &F::PreParseCurveValueParam},
        {{"SURFACE_VALUE_PARAM", G::kCurvesSection, kSurfaceValueIds, kId, kStored},
         &F::OnSurfaceValueParam,
         &F::PreParseSurfaceValueParam},
    };
    return {kRows, std::size(kRows)};
}

} // namespace Zindel::SkinEngine
