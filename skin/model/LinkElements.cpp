// The model factory's link elements: one-way links, the two-way connection and the multi-links, with the
// readers of the reverse switch and the refresh period that other elements share.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharStringTokenizer.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/links/CCaptureCurveLink.h"
#include "datamodel/links/CCaptureParamConnection.h"
#include "datamodel/links/CCaptureParamLink.h"
#include "datamodel/links/CCaptureParamTimeLink.h"
#include "datamodel/links/CCaptureParamToStringLink.h"
#include "datamodel/links/CCaptureStringLink.h"
#include "datamodel/links/CMultipleCaptureCurveLink.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/links/CMultipleCaptureStringLink.h"
#include "datamodel/objects/CEnumToText.h"
#include "formula/CFormulaCompiler.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using namespace DataModel::Objects;

namespace
{

// A boolean setting described by its two value texts.
CParamInfo BooleanInfo(const char* name, const char* texts, bool value)
{
    return CParamInfo(0, name, nullptr, nullptr, new CEnumToText(texts, 0), 0.0f, 1.0f, value ? 1.0f : 0.0f,
                      true);
}

// The name id + "." + setting, or "" when the element has no id (or, unless empty ids count, an empty one).
std::string SettingName(const IConstNamedAttributes& attributes, const char* setting, bool emptyIdCounts)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || (*id == '\0' && !emptyIdCounts))
    {
        return {};
    }
    return std::string(id) + "." + setting;
}

// Calls the function with each piece of the list split at ";", empty pieces included.
template <class F>
void ForEachPiece(const Core::CCharString& list, F function)
{
    Core::CCharStringTokenizer tokenizer(list, ';');
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        function(tokenizer.GetToken().GetCString());
    }
}

} // namespace

template <class Link>
Link* CSkinModelFactory::CreateOneWayLink(const IConstNamedAttributes& attributes, Link* created)
{
    std::unique_ptr<Link> link(created);
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return nullptr;
    }
    Link* result = link.get();
    m_model->AddPausable(link.release(), true);
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    QueueLink(new TSourceCommand(m_dictionary, result, &Link::ConnectSource, from.GetCString()));
    QueueLink(new TTargetCommand(m_dictionary, result, &Link::ConnectTarget, to.GetCString()));
    result->SetTriggerOnModify(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
    return result;
}

bool CSkinModelFactory::ReadReverseAttribute(DataModel::IReverse& object,
                                             const IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string local = std::string(prefix != nullptr ? prefix : "") + "reverse";
    object.SetReverse(Containers::IsAttributeEqual(attributes, local.c_str(), "true"));
    const std::string name = SettingName(attributes, local.c_str(), false);
    const int flags = name.empty() ? 0 : m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    return m_model->AddParam(name.c_str(),
                             NewSettingWrapper<DataModel::IReverse, bool, bool>(
                                 object, BooleanInfo(name.c_str(), "normal;reverse", object.IsReversed()),
                                 &DataModel::IReverse::IsReversed, &DataModel::IReverse::SetReverse,
                                 &object.GetReverseChangedEvent()),
                             flags, 1);
}

bool CSkinModelFactory::ReadRefreshTimeAttribute(Core::IRefreshTime& object,
                                                 const IConstNamedAttributes& attributes, const char* name)
{
    const char* local = name != nullptr ? name : "refresh_time_ms";
    const int previous = object.GetRefreshTime();
    if (attributes.GetValue(local) != nullptr)
    {
        object.SetRefreshTime(ClampRefreshTime(Containers::GetIntAttribute(attributes, local, previous)));
    }
    const std::string setting = SettingName(attributes, local, false);
    const int flags = setting.empty() ? 0 : m_exposure->GetParamMask(setting.c_str());
    if (flags == 0)
    {
        return true;
    }
    const CParamInfo info(1, setting.c_str(), "ms", nullptr, nullptr, 0.0f,
                          static_cast<float>(kMaxRefreshTimeMs), static_cast<float>(previous), true);
    // Written values pass as floats, so that NaN is ignored and the rest clamped, not cast.
    auto setter = [](Core::IRefreshTime& owner, float value)
    {
        if (!std::isnan(value))
        {
            owner.SetRefreshTime(ClampRefreshTime(DataModel::CaptureValueConversions::TruncateToInt(value)));
        }
    };
    return m_model->AddParam(setting.c_str(),
                             NewSettingWrapper<Core::IRefreshTime, float, float>(
                                 object, info, &Core::IRefreshTime::GetRefreshTime, setter, nullptr),
                             flags, 1);
}

bool CSkinModelFactory::PublishDiffMode(const IConstNamedAttributes& attributes, CCaptureParamLink* link,
                                        CCaptureParamConnection* connection)
{
    const std::string name = SettingName(attributes, "mode", true);
    const int flags = name.empty() ? 0 : m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    if (link != nullptr)
    {
        return m_model->AddParam(name.c_str(),
                                 NewSettingWrapper<CCaptureParamLink, bool, bool>(
                                     *link, BooleanInfo(name.c_str(), "normal;diff", link->IsDiffMode()),
                                     &CCaptureParamLink::IsDiffMode, &CCaptureParamLink::SetDiffMode,
                                     nullptr),
                                 flags, 1);
    }
    return m_model->AddParam(
        name.c_str(),
        NewSettingWrapper<CCaptureParamConnection, bool, bool>(
            *connection, BooleanInfo(name.c_str(), "normal;diff", connection->IsDiffMode()),
            &CCaptureParamConnection::IsDiffMode, &CCaptureParamConnection::SetDiffMode, nullptr),
        flags, 1);
}

int CSkinModelFactory::ReadDuration(const IConstNamedAttributes& attributes)
{
    const char* text = attributes.GetValue("duration_ms");
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration > 0 || duration == -1)
    {
        return duration;
    }
    // Zero or negative: a glide or a history of no length. The element keeps its default.
    LogMessage(IMessageLog::kWarning, (std::string(m_parser->GetCurrentElementName()) + ", '" + text +
                                       "' : Invalid duration. Using default.")
                                          .c_str());
    return -1;
}

bool CSkinModelFactory::OnParamLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamLink* link = CreateOneWayLink(attributes, new CCaptureParamLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    link->SetDiffMode(Containers::IsAttributeEqual(attributes, "mode", "diff"));
    bool formulaOk = true;
    if (const char* formula = attributes.GetValue("formula"); formula != nullptr)
    {
        const char* variable = attributes.GetValue("variable");
        Math::IFunction* function =
            Math::CFormulaCompiler::CompileFunction(formula, variable != nullptr ? variable : "x");
        if (function != nullptr)
        {
            link->SetResponseFunction(function, 1);
        }
        else
        {
            LogMessage(IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            formulaOk = false;
        }
    }
    else
    {
        link->SetResponseCurve(ReadResponseCurve(attributes, "response_curve"));
    }
    const bool reverse = ReadReverseAttribute(*link, attributes, nullptr);
    const bool enabled = ReadEnabledAttribute(*link, attributes, nullptr);
    link->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    const bool ok = formulaOk && reverse && enabled;
    if (attributes.GetValue("id") == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, link, nullptr);
}

bool CSkinModelFactory::OnParamToStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamToStringLink* link =
        CreateOneWayLink(attributes, new CCaptureParamToStringLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    const bool result = ReadEnabledAttribute(*link, attributes, nullptr);
    ReadValueTextAttributes(link->GetConverter(), attributes);
    return result;
}

bool CSkinModelFactory::OnCurveLink(const IConstNamedAttributes& attributes)
{
    CCaptureCurveLink* link = CreateOneWayLink(attributes, new CCaptureCurveLink(nullptr, nullptr));
    return link != nullptr && ReadEnabledAttribute(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureStringLink* link = CreateOneWayLink(attributes, new CCaptureStringLink(nullptr, nullptr));
    return link != nullptr && ReadEnabledAttribute(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLink(const IConstNamedAttributes& attributes)
{
    System::ITimerProvider* timers = RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    CCaptureParamTimeLink* link =
        CreateOneWayLink(attributes, new CCaptureParamTimeLink(*timers, nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    const bool refresh = ReadRefreshTimeAttribute(*link, attributes, nullptr);
    if (const int duration = ReadDuration(attributes); duration != -1)
    {
        link->SetDuration(duration);
    }
    const bool enabled = ReadEnabledAttribute(*link, attributes, nullptr);
    return refresh && enabled;
}

bool CSkinModelFactory::OnParamConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(attributes, id1, id2))
    {
        return false;
    }
    auto* connection = new CCaptureParamConnection(nullptr, nullptr);
    m_model->AddPausable(connection, true);
    using TCommand = TConnectCommand<CCaptureParamConnection, TParam>;
    QueueLink(new TCommand(m_dictionary, connection, &CCaptureParamConnection::SetObject1, id1.GetCString()));
    QueueLink(new TCommand(m_dictionary, connection, &CCaptureParamConnection::SetObject2, id2.GetCString()));
    connection->SetResponseCurve(ReadResponseCurve(attributes, "response_curve"));
    connection->SetDiffMode(Containers::IsAttributeEqual(attributes, "mode", "diff"));
    connection->SetConstraint(!Containers::IsAttributeEqual(attributes, "constraint", "false"));
    const bool reverse = ReadReverseAttribute(*connection, attributes, nullptr);
    const bool enabled = ReadEnabledAttribute(*connection, attributes, nullptr);
    connection->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    const bool ok = reverse && enabled;
    if (attributes.GetValue("id") == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, nullptr, connection);
}

template <class Link>
bool CSkinModelFactory::ReadMultiLinkEnds(const IConstNamedAttributes& attributes, Link& link)
{
    link.SetTriggerOnModify(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    ForEachPiece(from, [this, &link](const char* id)
                 { QueueLink(new TSourceCommand(m_dictionary, &link, &Link::AddSource, id)); });
    ForEachPiece(to, [this, &link](const char* id)
                 { QueueLink(new TTargetCommand(m_dictionary, &link, &Link::AddTarget, id)); });
    return ReadEnabledAttribute(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureParamLink();
    m_model->AddPausable(link, true);
    const bool ends = ReadMultiLinkEnds(attributes, *link);
    link->SetMuxFunction(ReadMuxFunction(attributes));
    link->SetNormalized(Containers::IsAttributeEqual(attributes, "normalized", "true"));
    const bool reverse = ReadReverseAttribute(*link, attributes, nullptr);
    if (attributes.GetValue("trigger_min") != nullptr)
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetValue("trigger_max") != nullptr)
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return ends && reverse;
}

bool CSkinModelFactory::OnCurveMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureCurveLink();
    m_model->AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    if (const std::unique_ptr<TOperation> operation(ReadOperation(attributes)); operation != nullptr)
    {
        link->SetOperation(*operation);
    }
    return result;
}

bool CSkinModelFactory::OnStringMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureStringLink();
    m_model->AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    const char* separator = attributes.GetValue("separator");
    link->SetSeparator(separator != nullptr ? separator : "");
    return result;
}

System::ITimerProvider* CSkinModelFactory::RequireTimerProvider()
{
    System::ITimerProvider* timers = m_model->GetTimerProvider();
    if (timers == nullptr)
    {
        LogMessage(IMessageLog::kError, (std::string(m_parser->GetCurrentElementName()) +
                                         ": cannot be created, the model has no timer.")
                                            .c_str());
    }
    return timers;
}

CSkinModelFactory::CElementTable CSkinModelFactory::LinkElementTable()
{
    using F = CSkinModelFactory;
    static constexpr CElementRow kRows[] = {
        {"PARAM_LINK", &F::OnParamLink, nullptr, &F::PreParseLink, nullptr},
        {"PARAM_TO_STRING_LINK", &F::OnParamToStringLink, nullptr, &F::PreParseLink, nullptr},
        {"CURVE_LINK", &F::OnCurveLink, nullptr, &F::PreParseLink, nullptr},
        {"STRING_LINK", &F::OnStringLink, nullptr, &F::PreParseLink, nullptr},
        {"PARAM_ANIMATED_LINK", &F::OnParamAnimatedLink, nullptr, &F::PreParseLink, nullptr},
        {"PARAM_CONNECTION", &F::OnParamConnection, nullptr, &F::PreParseConnection, nullptr},
        {"PARAM_MULTI_LINK", &F::OnParamMultiLink, nullptr, &F::PreParseMultiLink, nullptr},
        {"CURVE_MULTI_LINK", &F::OnCurveMultiLink, nullptr, &F::PreParseMultiLink, nullptr},
        {"STRING_MULTI_LINK", &F::OnStringMultiLink, nullptr, &F::PreParseMultiLink, nullptr},
        {"PARAM_ANIMATOR", &F::OnParamAnimator, nullptr, &F::PreParseParamReference, nullptr},
        {"CURVE_FROM_PARAM_OVER_TIME", &F::OnCurveFromParamOverTime, nullptr, &F::PreParseParamReference,
         nullptr},
        {"SURFACE_FROM_CURVE_OVER_TIME", &F::OnSurfaceFromCurveOverTime, nullptr, &F::PreParseCurveReference,
         nullptr},
        {"COLLECTION", &F::OnCollectionStart, &F::OnCollectionEnd, &F::PreParseCollectionStart,
         &F::PreParseCollectionEnd},
        {"FOREACH", &F::OnForEachStart, &F::OnForEachEnd, &F::PreParseCollectionStart,
         &F::PreParseForEachEnd},
    };
    return {kRows, std::size(kRows)};
}

} // namespace Zindel::SkinEngine
